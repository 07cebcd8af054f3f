// SPDX-License-Identifier: Apache-2.0
// The batch apply against simulated cameras that each ask for a wait after a write, read from the
// simulators' request logs: every camera is written before the first wait is over, each camera
// gets the single-camera apply's exchanges in their order, and the one confirming search comes
// only after the longest wait. A camera that refuses the password and one that is not seen again
// fail alone. The same plan run three times restarts a camera once.
#include "site/BatchApply.h"

#include "device/DeviceProtocol.h"
#include "tests/net/OperationsFixture.h"

#include <algorithm>
#include <limits>
#include <regex>

using namespace DeviceProtocol;

namespace {

using Ms = int64_t; // the simulators' times: ms on the system's monotonic clock

Ms SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Request
{
    Ms at;
    int opcode;
};

// The requests of the one camera a simulator plays, in the order they came.
std::vector<Request> Log(const std::string& state)
{
    std::smatch log;
    EXPECT_TRUE(std::regex_search(state, log, std::regex(R"("log": \[((\[\d+, \d+\](, )?)*)\])")));
    std::vector<Request> requests;
    const std::string text = log[1];
    const std::regex pair(R"(\[(\d+), (\d+)\])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it)
        requests.push_back({std::stoll((*it)[1]), std::stoi((*it)[2])});
    return requests;
}

std::vector<Ms> SearchTimes(const std::string& state)
{
    std::smatch times;
    EXPECT_TRUE(std::regex_search(state, times, std::regex(R"("searchTimes": \[([\d, ]*)\])")));
    std::vector<Ms> result;
    const std::string text = times[1];
    const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        result.push_back(std::stoll(it->str()));
    return result;
}

// The writes of a log, without the sign-in that checks a new password first.
std::vector<Request> Writes(std::vector<Request> log)
{
    std::erase_if(log, [](const Request& r) { return r.opcode == Opcode::kVerification; });
    return log;
}

std::vector<int> Opcodes(const std::vector<Request>& log)
{
    std::vector<int> opcodes;
    for (const Request& r : log)
        opcodes.push_back(r.opcode);
    return opcodes;
}

// One simulated camera: how it is played, what its row asks, and what it should end with.
struct BatchCamera
{
    std::string settings;
    std::vector<std::string> options;
    int waitMs; // the wait it asks for after every write
    bool newPassword;
    std::vector<int> exchanges; // the single-camera apply's, in order
    BatchResult result;
};

class BatchApplyNetTest : public OperationsFixture
{
};

TEST_F(BatchApplyNetTest, WritesEveryCameraBeforeTheFirstWaitEndsAndConfirmsThemAfterTheLongest)
{
    constexpr int kBasic = Opcode::kSetBasic, kChange = Opcode::kChangeIdPwd, kReset = Opcode::kReset,
                  kSignIn = Opcode::kVerification;
    auto waits = [](int ms) {
        return std::vector<std::string>{"--write-action", "2", "--write-wait", std::to_string(ms)};
    };
    auto gone = waits(1000);
    gone.push_back("--gone-after-write");
    auto restarts = waits(1500);
    restarts.insert(restarts.end(), {"--restart-time", "500"});
    const std::vector<BatchCamera> cameras = {
        {"", waits(1500), 1500, false, {kBasic}, BatchResult::Confirmed},
        // The change asks for a wait too: its SetBasic follows only after it. The new password is
        // tried first, and refused.
        {"", waits(1000), 1000, true, {kSignIn, kChange, kBasic}, BatchResult::Confirmed},
        {"password=other", waits(1500), 1500, false, {kBasic}, BatchResult::Failed},
        {"", gone, 1000, false, {kBasic}, BatchResult::NotSeenAgain},
        {"model=QC-K7Z", restarts, 1500, false, {kBasic, kReset}, BatchResult::Confirmed},
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    for (const BatchCamera& c : cameras)
        started.push_back({c.settings, c.options});
    StartCameras(started);
    SearchToEnd(*manager);
    ASSERT_EQ(manager->CameraCount(), static_cast<int>(cameras.size()));
    std::vector<PlanRow> rows;
    for (size_t i = 0; i < cameras.size(); ++i) {
        PlanRow row;
        row.row = static_cast<int>(i) + 2;
        row.mac = Mac(static_cast<int>(i) + 1);
        row.name = u"Batch " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        if (cameras[i].newPassword)
            row.newPassword = u"N3w-pass";
        rows.push_back(row);
    }
    BatchSettings settings;
    settings.adminPassword = u"admin";

    const Ms start = SteadyMs();
    const std::vector<BatchOutcome> outcomes = ApplyBatch(*manager, rows, settings);

    Ms firstWaitEnds = std::numeric_limits<Ms>::max();
    Ms lastWaitEnds = 0;
    std::vector<std::vector<Request>> logs;
    for (size_t i = 0; i < cameras.size(); ++i) {
        SCOPED_TRACE(rows[i].mac);
        const std::string state = State(static_cast<int>(i) + 1);
        EXPECT_EQ(Opcodes(Log(state)), cameras[i].exchanges);
        logs.push_back(Writes(Log(state)));
        const std::vector<Request>& log = logs.back();
        EXPECT_EQ(outcomes[i].result, cameras[i].result) << BatchResultName(outcomes[i].result);
        // A camera's next write goes out only once the wait its last one asked for is over.
        for (size_t j = 1; j < log.size(); ++j)
            EXPECT_GE(log[j].at, log[j - 1].at + cameras[i].waitMs);
        if (cameras[i].result == BatchResult::Failed || log.empty())
            continue;
        firstWaitEnds = std::min(firstWaitEnds, log.front().at + cameras[i].waitMs);
        lastWaitEnds = std::max(lastWaitEnds, log.back().at + cameras[i].waitMs);
        const bool renamed =
            state.find("\"name\": \"Batch " + std::to_string(i + 1) + "\"") != std::string::npos;
        EXPECT_TRUE(renamed) << "the simulator holds the row";
    }
    for (size_t i = 0; i < cameras.size(); ++i) {
        ASSERT_FALSE(logs[i].empty());
        EXPECT_LT(logs[i].front().at, firstWaitEnds) << rows[i].mac << " was written after a wait ended";
    }
    EXPECT_EQ(outcomes[2].code, OperationResult::kRefused);
    EXPECT_EQ(State(3).find("\"name\": \"Batch 3\""), std::string::npos)
        << "the refusing camera kept its name";
    // Every search request after the start came once the longest wait was over.
    std::vector<Ms> searches;
    for (size_t i = 0; i < cameras.size(); ++i) {
        for (Ms at : SearchTimes(State(static_cast<int>(i) + 1)))
            if (at >= start)
                searches.push_back(at);
    }
    ASSERT_FALSE(searches.empty()) << "no confirming search";
    EXPECT_GE(*std::ranges::min_element(searches), lastWaitEnds);
}

TEST_F(BatchApplyNetTest, TheSamePlanRunThreeTimesRestartsTheCameraOnce)
{
    // A model that takes new settings only with a restart: every apply ends with its Reset.
    StartCameras({{"model=QC-K3W", {}}});
    PlanRow row;
    row.row = 2;
    row.mac = Mac(1);
    row.name = u"Hall";
    row.newPassword = u"N3w-pass";
    row.password = u"admin";
    const BatchResult expected[] = {BatchResult::Confirmed, BatchResult::Unchanged, BatchResult::Unchanged};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run + 1);
        SearchToEnd(*manager);
        BatchSettings dryRun;
        dryRun.dryRun = true;
        const BatchOutcome planned = ApplyBatch(*manager, {row}, dryRun).at(0);
        EXPECT_EQ(planned.result, run == 0 ? BatchResult::WouldChange : BatchResult::Unchanged)
            << BatchResultName(planned.result);
        const BatchOutcome outcome = ApplyBatch(*manager, {row}, {}).at(0);
        EXPECT_EQ(outcome.result, expected[run]) << BatchResultName(outcome.result);
        EXPECT_EQ(outcome.passwordChanges, run == 0);
        EXPECT_NE(State().find("\"resets\": 1,"), std::string::npos) << "restarted once, and only once";
    }
    // Each run a dry run, then the run; the first changes the password, the others only sign in.
    EXPECT_EQ(Opcodes(Log(State())),
              (std::vector<int>{Opcode::kVerification, Opcode::kVerification, Opcode::kChangeIdPwd,
                                Opcode::kSetBasic, Opcode::kReset, Opcode::kVerification,
                                Opcode::kVerification, Opcode::kVerification, Opcode::kVerification}));
}

} // namespace
