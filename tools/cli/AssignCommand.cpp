// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/AssignCommand.h"

#include "device/CameraOrder.h"
#include "device/SkinMessages.h"
#include "platform/Utf8.h"
#include "site/BatchRows.h"
#include "site/FoundCameras.h"
#include "site/PlanCsvWriter.h"
#include "tools/cli/CameraCommand.h"
#include "tools/cli/SearchReport.h"

#include <algorithm>
#include <iostream>

namespace {

// Prefixes each of this command's own error messages and is passed to the shared search reporters.
constexpr std::string_view kCommand = "assign";
// Every assign option takes a value and there are no flags, so any other word, including --json or
// --help among other arguments, is an unknown argument.
const std::vector<std::string_view> kValueOptions = {
    "--start", "--mask", "--gateway", "--dns", "--interface", "--search-time", "--timeout", "--templates"};

// The options as values; kGoOn, or the exit code of a usage error already reported.
int ParseAssignOptions(const CliArguments& args, CameraOptions& options)
{
    const std::string name(kCommand);
    // Walks the arguments in option and value pairs. A repeated option keeps its last value,
    // because the map assignment overwrites the earlier one.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(kValueOptions.begin(), kValueOptions.end(), arg) == kValueOptions.end())
            return UnknownArgument(kCommand, i + 2);
        // An option given as the last word has no value to take.
        if (i + 1 >= args.size())
            return CliError(name + ": " + arg + " needs a value");
        // The pre-increment skips past the value so that it is never read as an option. A value
        // that starts with "--" is still taken as it stands.
        options.values[arg] = args[++i];
    }
    // Only --start and --mask are required; the other options are checked only when they are
    // present.
    for (const char* required : {"--start", "--mask"}) {
        if (!options.values.count(required))
            return CliError(name + ": " + required + " is required");
    }
    // Rejects "0", "-5" and "abc" here, so that NewManager's own ToInt of these options does not
    // fail and quietly keep the default timeout.
    for (const char* number : {"--timeout", "--search-time"}) {
        int32_t value = 0;
        if (options.values.count(number) && (!ToInt(options.Value(number), value) || value <= 0))
            return CliError(name + ": " + number + " needs a positive number of milliseconds");
    }
    return kGoOn;
}

// The shared settings, checked as the batch page checks them; kGoOn or the usage error's code.
int SharedSettings(const CameraOptions& options, StaticAddress& shared)
{
    const std::string dns = options.Value("--dns");
    const size_t comma = dns.find(',');
    if (comma != std::string::npos && dns.find(',', comma + 1) != std::string::npos)
        return CliError("assign: --dns takes at most two addresses");
    shared = {FromUtf8(options.Value("--start")), FromUtf8(options.Value("--mask")),
              FromUtf8(options.Value("--gateway")), FromUtf8(dns.substr(0, comma)),
              FromUtf8(comma == std::string::npos ? std::string() : dns.substr(comma + 1))};
    const StaticAddressCheck check = CheckStaticAddress(shared);
    if (!check.failed)
        return kGoOn;
    // Both tables are indexed by the failed field's number, so their order must match
    // AddressField's. The two DNS entries both name --dns.
    static const char* const flags[] = {"--start", "--mask", "--gateway", "--dns", "--dns"};
    const std::u16string* const values[] = {&shared.ip, &shared.mask, &shared.gateway, &shared.dns1,
                                            &shared.dns2};
    const auto field = static_cast<size_t>(*check.failed);
    return CliError("assign: " + std::string(flags[field]) + " '" + ToUtf8(*values[field]) +
                    "' is not valid" +
                    (*check.failed == AddressField::Gateway ? " for the address and mask" : ""));
}

// Every camera found, in the list's order, and what each holds now.
BatchSelection SortedCameras(CDeviceManager& manager)
{
    BatchSelection batch;
    // Every address a camera holds now goes into takenAddresses, so the plan skips it. Sorting
    // first makes the rows independent of the order in which cameras answered.
    batch.cameras = FoundCameras(manager);
    SortCameras(batch.cameras);
    for (const CameraInfo& camera : batch.cameras)
        batch.takenAddresses.push_back(camera.ipCopy);
    return batch;
}

} // namespace

int RunAssignCommand(const CliArguments& args)
{
    // Help is given only when it is the sole argument; anywhere else it fails as an unknown
    // argument.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "Usage: quillane-cli " << kAssignUsage << "\n";
        return 0;
    }
    CameraOptions options;
    if (const int code = ParseAssignOptions(args, options); code != kGoOn)
        return code;
    StaticAddress shared;
    // Both checks run before the manager exists, so a usage error costs no search time and sends
    // nothing on the network.
    if (const int code = SharedSettings(options, shared); code != kGoOn)
        return code;

    auto manager = NewManager(options);
    SearchAndWait(*manager);
    ReportLeftOutAdapters(kCommand, *manager);
    // ReportUnsent returns false when the search could send no request at all, and the command
    // stops before planning.
    if (!ReportUnsent(kCommand, manager->SearchFigures(), options.Value("--interface")))
        return kExitNothingSent;
    BatchSelection batch = SortedCameras(*manager);
    batch.network = BatchNetwork::Static;
    batch.shared = shared;
    // Each adapter's own address is passed so that the plan skips this PC's addresses.
    std::vector<std::u16string> pcAddresses;
    for (const AdapterAddress& adapter : manager->Adapters())
        pcAddresses.push_back(adapter.ipText);
    const BatchRows rows =
        MakeBatchRows(batch, pcAddresses, PlanFile{}, ProbeFromThisPc(FoundAddresses(batch.cameras)));
    // Only kNoRoom gets a worded message, counting the cameras found, and it alone exits with
    // kExitFailure.
    if (rows.message == SkinMessage::kNoRoom) {
        CliError("assign: from " + options.Value("--start") +
                 " on, its subnet has too few free addresses for the " +
                 std::to_string(batch.cameras.size()) + " cameras found");
        return kExitFailure;
    }
    // Any other nonzero message from MakeBatchRows is shown by its number and ends with CliError's
    // code.
    if (rows.message != 0)
        return CliError("assign: the settings cannot be used (message " + std::to_string(rows.message) + ")");
    // The CSV goes out only when every camera has a row.
    std::cout << PlanRowsCsv(rows.rows);
    return 0;
}
