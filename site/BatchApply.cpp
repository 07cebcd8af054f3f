// SPDX-License-Identifier: Apache-2.0
#include "site/BatchApply.h"

#include "device/ApplySequence.h"
#include "device/CDeviceManager.h"
#include "device/DeviceOperations.h"
#include "device/MacText.h"
#include "device/WizardState.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// One camera being written: its own state and context, since each operation takes its target
// from them, and the time before which its next write must not go out.
struct Job
{
    Job(size_t index, CDeviceManager& manager) : row(index), context{state, manager} {}

    size_t row;
    WizardState state;
    OperationContext context;
    std::optional<ApplyRun> run;
    Clock::time_point due{};
    std::chrono::milliseconds asked{0}; // the wait the last step asked for
    bool begun = false;
};

class Batch
{
public:
    Batch(CDeviceManager& manager, const std::vector<PlanRow>& rows, const BatchSettings& settings)
        : m_manager(manager), m_rows(rows), m_settings(settings), m_outcomes(rows.size())
    {
    }

    std::vector<BatchOutcome> Run()
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            Plan(i);
        if (m_settings.dryRun)
            return std::move(m_outcomes);
        WriteAll();
        if (!Halted())
            WaitFor(LastDue());
        if (Halted())
            StopUnfinished();
        else
            Confirm();
        return std::move(m_outcomes);
    }

private:
    bool Stopped() const { return m_settings.stop.stop_requested(); }
    bool Halted() const { return Stopped() || m_settings.stopAfterStarted.stop_requested(); }

    void Report(size_t row, BatchStage stage)
    {
        m_outcomes[row].stage = stage;
        if (m_settings.progress)
            m_settings.progress(row, m_outcomes[row]);
    }

    void Finish(size_t row, BatchResult result, std::string reason = {})
    {
        m_outcomes[row].result = result;
        m_outcomes[row].reason = std::move(reason);
        Report(row, BatchStage::Done);
    }

    int FindCamera(std::string_view mac)
    {
        const std::string key = MacKey(mac);
        for (int i = 0; i < m_manager.CameraCount(); ++i) {
            m_manager.currentIndex = i;
            if (MacKey(ToUtf8(m_manager.GetMacText())) == key)
                return i;
        }
        return -1;
    }

    // Finds the row's camera and works out what the row changes; queues it for writing, or
    // finishes it here.
    void Plan(size_t i)
    {
        const PlanRow& row = m_rows[i];
        BatchOutcome& o = m_outcomes[i];
        // Rows made elsewhere than in a file get the file's checks too.
        if (std::string refused = row.refused.empty() ? CheckPlanRow(row) : row.refused; !refused.empty())
            return Finish(i, BatchResult::Refused, std::move(refused));
        const int index = FindCamera(row.mac);
        if (index < 0)
            return Finish(i, BatchResult::NotFound, "no camera " + row.mac + " answered the search");
        CameraInfo current;
        m_manager.SelectCamera(index, m_manager.GetIpText(), 0, current);
        std::string reason;
        if (!PlanTarget(row, current, o.target, reason))
            return Finish(i, BatchResult::Refused, reason);
        o.changes = CompareNetworkSettings(o.target, current);
        if (row.newPassword) {
            // A rerun finishes an interrupted job: a camera that already signs in with its new
            // password holds it, and changing it again would restart some models for nothing.
            if (!Halted())
                o.newPasswordHeld = SignsIn(row, current, *row.newPassword);
            if (Halted())
                return Finish(i, BatchResult::Stopped, "stopped before its turn");
        }
        o.passwordChanges = row.newPassword && !o.newPasswordHeld;
        // A camera that already holds its row is left alone (some models would restart).
        if (o.changes.empty() && !o.passwordChanges)
            return Finish(i, BatchResult::Unchanged);
        if (m_settings.dryRun)
            return Finish(i, BatchResult::WouldChange);
        m_jobs.push_back(NewJob(i));
        Report(i, BatchStage::Queued);
    }

    // Whether the camera takes password, by the sign-in of a login (which changes nothing).
    bool SignsIn(const PlanRow& row, const CameraInfo& current, const std::u16string& password)
    {
        WizardState state;
        state.camera = current;
        state.adminId = row.id.value_or(m_settings.adminId);
        state.adminPassword = password;
        OperationContext context{state, m_manager};
        context.stop = m_settings.stop;
        context.exchange = m_settings.exchange;
        return Verification(context) == OperationResult::kSuccess;
    }

    std::unique_ptr<Job> NewJob(size_t i)
    {
        const PlanRow& row = m_rows[i];
        const BatchOutcome& o = m_outcomes[i];
        auto job = std::make_unique<Job>(i, m_manager);
        WizardState& state = job->state;
        state.camera = o.target;
        state.adminId = row.id.value_or(m_settings.adminId);
        state.adminPassword =
            o.newPasswordHeld ? *row.newPassword : row.password.value_or(m_settings.adminPassword);
        if (o.passwordChanges) {
            state.changePassword = 1;
            state.newPassword = *row.newPassword;
        }
        OperationContext& context = job->context;
        context.stop = m_settings.stop;
        context.exchange = m_settings.exchange;
        // The wait is noted, not slept: the other cameras are written meanwhile.
        context.sleep = [asked = &job->asked](std::chrono::milliseconds wait) { *asked = wait; };
        job->run.emplace(state, ApplyRun::Kind::Network);
        return job;
    }

    // Writes every queued camera: the first in row order whose wait is over goes next.
    void WriteAll()
    {
        while (!Stopped()) {
            Job* next = nullptr;
            Clock::time_point soonest = Clock::time_point::max();
            const Clock::time_point now = m_settings.now();
            for (const auto& job : m_jobs) {
                // Once halted, only the cameras begun are finished: none is left half written.
                if (job->run->Done() || (Halted() && !job->begun))
                    continue;
                if (job->due <= now) {
                    next = job.get();
                    break;
                }
                soonest = std::min(soonest, job->due);
            }
            if (next)
                Step(*next);
            else if (soonest == Clock::time_point::max())
                return;
            else
                WaitFor(soonest);
        }
    }

    void Step(Job& job)
    {
        BatchOutcome& o = m_outcomes[job.row];
        Report(job.row, BatchStage::Writing);
        job.begun = true;
        job.asked = std::chrono::milliseconds(0);
        const bool more = job.run->Step(job.context);
        job.due = m_settings.now() + job.asked;
        o.askedWait = std::max(o.askedWait, job.asked);
        if (more) {
            if (job.asked.count() > 0)
                Report(job.row, BatchStage::Waiting);
            return;
        }
        const OperationResult code = job.run->Result();
        // A write whose answer was lost may have been taken: the search that confirms every row
        // decides.
        o.answered = code == OperationResult::kSuccess;
        if (!o.answered && !(Unanswered(code, job.context) && job.state.applyUnconfirmed.writes)) {
            o.code = code;
            o.errorDetail = job.context.errorDetail;
            if (code == OperationResult::kStopped || code == OperationResult::kExchangeStopped)
                return Finish(job.row, BatchResult::Stopped, "stopped while it was being written");
            return Finish(job.row, BatchResult::Failed);
        }
        o.applied = true;
        Report(job.row, BatchStage::Waiting);
    }

    Clock::time_point LastDue() const
    {
        Clock::time_point last{};
        for (const auto& job : m_jobs) {
            if (m_outcomes[job->row].applied)
                last = std::max(last, job->due);
        }
        return last;
    }

    void WaitFor(Clock::time_point until)
    {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - m_settings.now());
        if (wait.count() <= 0)
            return;
        if (m_settings.sleep)
            m_settings.sleep(wait);
        else
            SleepUnlessStopped(wait, m_settings.stop);
    }

    void StopUnfinished()
    {
        for (size_t i = 0; i < m_outcomes.size(); ++i) {
            if (m_outcomes[i].stage == BatchStage::Done)
                continue;
            const BatchOutcome& o = m_outcomes[i];
            Finish(i, BatchResult::Stopped,
                   o.applied                       ? "written; stopped before the search that confirms it"
                   : o.stage == BatchStage::Queued ? "stopped before its turn"
                                                   : "stopped while it was being written");
        }
    }

    // One search confirms every camera written, however many asked for a wait.
    void Confirm()
    {
        std::vector<size_t> applied;
        for (size_t i = 0; i < m_outcomes.size(); ++i) {
            if (m_outcomes[i].applied && m_outcomes[i].stage != BatchStage::Done)
                applied.push_back(i);
        }
        if (applied.empty())
            return;
        for (size_t i : applied)
            Report(i, BatchStage::Confirming);
        if (m_settings.search)
            m_settings.search(m_manager);
        else
            SearchToEnd(m_manager);
        for (size_t i : applied) {
            BatchOutcome& o = m_outcomes[i];
            o.confirmation = ConfirmNetworkSettings(m_manager, o.target);
            static constexpr BatchResult results[] = {BatchResult::Confirmed, BatchResult::Differs,
                                                      BatchResult::NotSeenAgain};
            Finish(i, results[o.confirmation.outcome]);
        }
    }

    CDeviceManager& m_manager;
    const std::vector<PlanRow>& m_rows;
    const BatchSettings& m_settings;
    std::vector<BatchOutcome> m_outcomes;
    std::vector<std::unique_ptr<Job>> m_jobs; // in row order
};

} // namespace

std::string_view BatchResultName(BatchResult result)
{
    // Scripts and reports read these words: keyed by the result, so that a new result shifts none.
    static constexpr std::pair<BatchResult, std::string_view> kNames[] = {
        {BatchResult::Pending, "pending"},     {BatchResult::WouldChange, "would change"},
        {BatchResult::Unchanged, "unchanged"}, {BatchResult::Confirmed, "confirmed"},
        {BatchResult::Differs, "differs"},     {BatchResult::NotSeenAgain, "not seen again"},
        {BatchResult::Refused, "refused"},     {BatchResult::NotFound, "not found"},
        {BatchResult::Failed, "failed"},       {BatchResult::Stopped, "stopped"},
    };
    const auto row = std::ranges::find(kNames, result, &std::pair<BatchResult, std::string_view>::first);
    return row != std::end(kNames) ? row->second : "unknown";
}

bool BatchOutcome::Fine() const
{
    return result == BatchResult::WouldChange || result == BatchResult::Unchanged ||
           result == BatchResult::Confirmed;
}

std::vector<BatchOutcome> ApplyBatch(CDeviceManager& manager, const std::vector<PlanRow>& rows,
                                     const BatchSettings& settings)
{
    return Batch(manager, rows, settings).Run();
}

void SearchToEnd(CDeviceManager& manager)
{
    manager.StartSearch();
    // The camera list page polls the same way.
    while (!manager.SearchFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    manager.ClearSearching();
}
