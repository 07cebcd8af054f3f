// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/PlanCommand.h"

#include "platform/TerminalText.h"
#include "platform/Utf8.h"
#include "site/BatchApply.h"
#include "site/JobRecord.h"
#include "site/PlanAddressChecks.h"
#include "site/PlanFile.h"
#include "tools/cli/CameraCommand.h"
#include "tools/cli/SearchReport.h"
#include "tools/cli/SecretOptions.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sys/stat.h>

namespace {

std::string ChangesText(const BatchOutcome& o)
{
    std::string text;
    const char* comma = "";
    for (const SettingDifference& d : o.changes) {
        text += comma + ToUtf8(SettingName(d.setting)) + " " + ToUtf8(d.found) + " -> " + ToUtf8(d.applied);
        comma = ", ";
    }
    if (o.passwordChanges)
        text += std::string(comma) + "new password";
    return text;
}

// Why a row failed or was refused; empty for the others.
std::string Reason(const BatchOutcome& o)
{
    // A failed row is described from its operation result and detail. Any other row carries its
    // own reason, which is empty unless the row was refused.
    return o.result == BatchResult::Failed ? OperationErrorText(o.code, o.errorDetail) : o.reason;
}

// A reason, when there is one, is the only detail. Otherwise a row whose verify differed or saw
// nothing gives the verify text, and the others give their changes, each prefixed when a write
// went unanswered.
std::string Detail(const BatchOutcome& o)
{
    if (const std::string reason = Reason(o); !reason.empty())
        return reason;
    const std::string lost = o.answered ? "" : "the answer to a write was lost; ";
    if (o.result == BatchResult::Differs || o.result == BatchResult::NotSeenAgain)
        return lost + ConfirmationText(o.confirmation);
    return lost + ChangesText(o);
}

// Outcomes are indexed in step with the plan's rows, so there must be at least one per row.
void PrintTable(const PlanFile& plan, const std::vector<BatchOutcome>& outcomes)
{
    const std::vector<PlanRow>& rows = plan.rows;
    std::cout << "row\tmac\tresult\tdetail\n";
    for (size_t i = 0; i < rows.size(); ++i)
        std::cout << rows[i].row << "\t" << TerminalText(rows[i].mac) << "\t"
                  << BatchResultName(outcomes[i].result) << "\t" << TerminalText(Detail(outcomes[i])) << "\n";
    // No line of the file goes unreported: a row taken for a comment would show here.
    if (plan.comments > 0)
        std::cout << plan.comments << (plan.comments == 1 ? " comment line" : " comment lines")
                  << " (starting with #) skipped\n";
}

void PrintJson(const PlanFile& plan, const std::vector<BatchOutcome>& outcomes, bool dryRun)
{
    const std::vector<PlanRow>& rows = plan.rows;
    std::cout << "{\"dryRun\": " << (dryRun ? "true" : "false") << ", \"comments\": " << plan.comments
              << ", \"rows\": [";
    // The first object starts on a new line after the opening bracket, and the rest follow ",\n",
    // giving one row per line.
    const char* comma = "\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const BatchOutcome& o = outcomes[i];
        std::cout << comma << "  {\"row\": " << rows[i].row << ", \"mac\": " << JsonString(rows[i].mac)
                  << ", \"result\": " << JsonString(std::string(BatchResultName(o.result)))
                  << ", \"reason\": " << JsonString(Reason(o)) << ", \"changes\": [";
        const char* inner = "";
        for (const SettingDifference& d : o.changes) {
            std::cout << inner << "{\"setting\": " << JsonText(SettingName(d.setting))
                      << ", \"from\": " << JsonText(d.found) << ", \"to\": " << JsonText(d.applied) << "}";
            inner = ", ";
        }
        std::cout << "], \"newPassword\": " << (o.passwordChanges ? "true" : "false");
        // The answered flag and the verify result exist only for rows that were applied, so dry
        // runs and refused rows leave them out.
        if (o.applied)
            std::cout << ", \"answered\": " << (o.answered ? "true" : "false")
                      << ", \"verify\": " << ConfirmationJson(o.confirmation);
        std::cout << "}";
        comma = ",\n";
    }
    std::cout << "\n]}\n";
}

// A plan with passwords in it is a file of secrets, as one given to --password-file is.
void WarnIfOthersCanRead(const std::string& path, const PlanFile& plan)
{
    // Only a password or new_password column makes the file a file of secrets. A plan without one
    // is not checked at all.
    const bool secrets = std::any_of(plan.columns.begin(), plan.columns.end(), [](const std::string& column) {
        return column == "new_password" || column == "password";
    });
    struct stat status
    {
    };
    // A file whose status cannot be read is skipped silently, because this is only a warning.
    if (!secrets || ::stat(path.c_str(), &status) != 0)
        return;
    if (const std::string warning = ReadableByOthersWarning("the plan's passwords", path, status);
        !warning.empty())
        std::cerr << "quillane-cli: plan: warning: " << warning << "\n";
}

// The job's record, kept as the cameras are written; said where before anything is sent, so that
// an interrupted run leaves its name on the screen. Null when it cannot be kept: then nothing is sent.
std::unique_ptr<JobRecord> StartRecord(const std::string& planPath, const PlanFile& plan,
                                       BatchSettings& settings)
{
    std::string error;
    std::unique_ptr<JobRecord> record = JobRecord::Create(JobRecordFolder(), plan.rows, planPath, error);
    if (!record) {
        std::cerr << "quillane-cli: plan: cannot keep the job's record: " << TerminalText(error) << "\n";
        return nullptr;
    }
    std::cerr << "quillane-cli: plan: record: " << TerminalText(record->path().string()) << "\n";
    // The callback holds the record as a bare pointer, so the caller must keep the unique_ptr
    // alive until ApplyBatch returns. RunPlanCommand holds it to the end.
    settings.progress = [record = record.get()](size_t row, const BatchOutcome& outcome) {
        record->Note(row, outcome);
    };
    return record;
}

} // namespace

int RunPlanCommand(const CliArguments& args)
{
    // The plan file must be the first argument and must not look like an option. The rest are
    // parsed as search options.
    if (args.empty() || args[0].rfind("--", 0) == 0)
        return CliError("plan: the plan file comes first");
    CameraOptions options;
    const CliArguments rest(args.begin() + 1, args.end());
    // --password and its other sources (a file, a variable, standard input, a prompt) give the
    // current password of every row without its own.
    int code = ParseSearchOptions("plan", rest, {}, {"--dry-run"}, options);
    if (code != kGoOn)
        return code;
    // --mac is parsed by the search options, so it is refused here because each row names its own
    // camera.
    if (options.values.count("--mac"))
        return CliError("plan: the cameras' MACs come from the file, not --mac");
    // Absent any password source this is empty, and it is used for every row that gives no
    // password of its own.
    const std::string password = options.Value("--password");
    PlanFile plan = ReadPlanFile(args[0]);
    if (!plan.error.empty())
        return CliError("plan: " + args[0] + ": " + plan.error);
    WarnIfOthersCanRead(args[0], plan);
    // These rows are still skipped. The warning only names the lines, so that a camera written off
    // by a leading # can be noticed.
    for (int line : plan.commentedRows)
        std::cerr << "quillane-cli: plan: warning: line " << line
                  << " starts with # and is skipped as a comment, but reads as a camera's row; a name that "
                     "starts with # is kept in quotes\n";
    const bool dryRun = options.flags.count("--dry-run") > 0;

    BatchSettings settings;
    settings.adminId = FromUtf8(options.Value("--id", "admin"));
    settings.adminPassword = FromUtf8(password);
    settings.dryRun = dryRun;
    std::unique_ptr<JobRecord> record;
    // A dry run sends nothing, so it keeps no record. Without a record a real run stops with exit
    // 2 before the search.
    if (!dryRun) {
        record = StartRecord(args[0], plan, settings);
        if (!record)
            return kExitUsage;
    }
    auto manager = NewManager(options);
    SearchAndWait(*manager);
    // The search is run once for the whole plan, and every row is looked up in its result.
    const bool anySent = ReportUnsent("plan", manager->SearchFigures(), options.Value("--interface"));
    for (const std::string& note : CheckPlanAddressesOnThisPc(*manager, plan.rows))
        std::cerr << "quillane-cli: plan: warning: " << TerminalText(note) << "\n";
    // Rows are applied against this one search. The record's callback notes each outcome as it
    // comes.
    const std::vector<BatchOutcome> outcomes = ApplyBatch(*manager, plan.rows, settings);
    if (options.json)
        PrintJson(plan, outcomes, dryRun);
    else
        PrintTable(plan, outcomes);
    // An incomplete record does not change the exit code. It is only warned about after the
    // results are printed.
    if (record && !record->error().empty())
        std::cerr << "quillane-cli: plan: warning: the record is incomplete: "
                  << TerminalText(record->error()) << "\n";
    // Its rows are reported all the same, each as not found.
    if (!anySent)
        return kExitNothingSent;
    // Every row must be fine for exit 0. A plan with no rows also gives 0, because all_of holds on
    // an empty list.
    const bool allFine =
        std::all_of(outcomes.begin(), outcomes.end(), [](const BatchOutcome& o) { return o.Fine(); });
    return allFine ? 0 : kExitFailure;
}
