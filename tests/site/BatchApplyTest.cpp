// SPDX-License-Identifier: Apache-2.0
// The batch apply against scripted cameras on a made-up clock: the order in which cameras are
// written, that no camera's asked wait holds back the others while each camera's own writes keep
// their order and their waits, when the confirming search runs, a stop between cameras or after
// the cameras begun, and a rerun that leaves alone a camera holding its new password.
#include "site/BatchApply.h"

#include "device/ApplySequence.h"
#include "device/CDeviceManager.h"
#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "device/NetworkFields.h"
#include "device/OperationTable.h"
#include "device/StatusBlock.h"
#include "device/WizardState.h"
#include "engine/Base64.h"
#include "engine/TemplateEngine.h"
#include "tests/unit/TestName.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace DeviceProtocol;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// How one scripted camera answers: the wait each write opcode asks for, or a refusal of every
// request (a wrong password).
struct Behaviour
{
    // Opcode to the wait, in milliseconds, that the reply's status block asks for after that
    // request; it is ignored when refuses is set.
    std::map<uint16_t, uint32_t> waits;
    // When set, every reply, sign-ins and writes alike, carries the refused status and asks no
    // wait.
    bool refuses = false;
    // When set, a sign-in (Verification) with another password is refused.
    std::string password{};
    // Only sign-ins go unanswered: writes to the same camera are still answered as usual.
    bool silentSignIn = false; // sign-ins go unanswered
};

// One exchange as the camera saw it, kept in the order the exchanges happened, with the time taken
// after that exchange's 5 ms step.
struct Sent
{
    Clock::time_point at;
    uint8_t camera; // the MAC's last octet
    uint16_t opcode;
    std::string password; // as the request carries it, in Base64
};

// The password is the second credential field, right after the header and one field of
// kCredentialFieldSize bytes; strnlen stops at the field's end, so a password filling the whole
// field is taken without a terminator.
std::string PasswordField(std::span<const uint8_t> request)
{
    const auto* field = reinterpret_cast<const char*>(&request[kHeaderSize + kCredentialFieldSize]);
    return std::string(field, strnlen(field, kCredentialFieldSize));
}

// Cameras that answer at once; every exchange takes 5 ms of the made-up clock.
class ScriptedCameras
{
public:
    // The clock is held by reference, so the 5 ms per exchange and the test's own sleeps both move
    // the one time point that the code under test reads.
    ScriptedCameras(Clock::time_point& clock, std::map<uint8_t, Behaviour> behaviours)
        : m_clock(clock), m_behaviours(std::move(behaviours))
    {
    }

    // The manager, entry, size, tries and stop token are taken only to match the exchange's
    // signature; the answer depends only on the request and the camera's Behaviour.
    OperationResult operator()(CDeviceManager&, int32_t, std::span<const uint8_t> request,
                               std::vector<uint8_t>& reply, size_t, int, const std::stop_token&)
    {
        m_clock += 5ms;
        // The request is taken to unpack; the header gives the opcode, the sequence to echo and
        // the MAC whose last octet picks the camera.
        const DatagramHeader asked = *DatagramHeader::Unpack(request);
        sent.push_back({m_clock, asked.mac[5], asked.opcode, PasswordField(request)});
        // operator[] adds a default Behaviour for a camera that has none, so an unlisted camera
        // asks no waits and takes any password at sign-in.
        const Behaviour& behaviour = m_behaviours[asked.mac[5]];
        // Any opcode that is not a sign-in counts as a write.
        const bool write = asked.opcode != Opcode::kVerification;
        if (!write && behaviour.silentSignIn)
            return OperationResult::kNoAnswer;
        // Requests carry Base64, so the held password is encoded before it is compared; e.g. a
        // camera holding "admin" refuses a sign-in made with "N3w-pass". With an empty held
        // password any sign-in is accepted.
        const bool refused = behaviour.refuses || (!write && !behaviour.password.empty() &&
                                                   sent.back().password != Base64Encode(behaviour.password));
        // Writes get a body of kWriteReplyBodySize, and sign-ins get an empty one.
        StatusBlock block{.bodyLength = write ? kWriteReplyBodySize : uint16_t{0}};
        const auto wait = behaviour.waits.find(asked.opcode);
        // A refusing camera never asks a wait, even if its waits name the opcode.
        if (!behaviour.refuses && wait != behaviour.waits.end()) {
            block.action = 2; // wait
            block.waitMs = wait->second;
        }
        const std::vector<uint8_t> body = block.PackBody();
        // The reply echoes the request's sequence, opcode and MAC, and its status says whether the
        // camera refused.
        const DatagramHeader answer{.magic = kReplyMagic,
                                    .sequence = asked.sequence,
                                    .opcode = asked.opcode,
                                    .mac = asked.mac,
                                    .checkOrStatus = refused ? ReplyStatus::kRefused : ReplyStatus::kAccepted,
                                    .bodyLength = static_cast<uint16_t>(body.size())};
        const auto header = answer.Pack();
        reply.assign(header.begin(), header.end());
        reply.insert(reply.end(), body.begin(), body.end());
        // A refusal still returns kSuccess: the refusal travels in the header's status, not in the
        // exchange's result.
        return OperationResult::kSuccess;
    }

    // Every opcode sent to the camera, in the order sent, sign-ins included.
    std::vector<uint16_t> OpcodesOf(uint8_t camera) const
    {
        std::vector<uint16_t> opcodes;
        for (const Sent& s : sent) {
            if (s.camera == camera)
                opcodes.push_back(s.opcode);
        }
        return opcodes;
    }

    // The writes only, without the sign-ins that check a new password.
    std::vector<uint16_t> WritesOf(uint8_t camera) const
    {
        std::vector<uint16_t> opcodes = OpcodesOf(camera);
        // std::erase drops every sign-in, however many there are.
        std::erase(opcodes, Opcode::kVerification);
        return opcodes;
    }

    // Kept public so that the tests can read the times and passwords directly.
    std::vector<Sent> sent;

private:
    Clock::time_point& m_clock;
    std::map<uint8_t, Behaviour> m_behaviours;
};

// The last octet is the camera's number, which is what Sent::camera records from mac[5].
MacBytes Mac(uint8_t camera)
{
    return {0x02, 0x00, 0x00, 0x00, 0x50, camera};
}

std::string MacText(uint8_t camera)
{
    // Fits only numbers 0 to 9, where the decimal digit matches the hex octet; e.g. 6 gives
    // "02:00:00:00:50:06", the text of Mac(6).
    return "02:00:00:00:50:0" + std::to_string(camera);
}

CameraInfo Camera(uint8_t camera, const std::u16string& name, const std::u16string& model = u"QC-100")
{
    CameraInfo info;
    info.name = name;
    info.model = model;
    info.ip = u"198.19.9." + std::u16string(1, static_cast<char16_t>(u'0' + camera));
    info.mask = u"255.255.255.0";
    info.gateway = u"198.19.9.254";
    return info;
}

// The record a search keeps for a camera that answers with info.
TemplateCameraRecord Found(uint8_t camera, const CameraInfo& info)
{
    // The reply is built through the template engine as a camera would send it and is then parsed
    // by FromReply, so the record takes the same path as one a real search keeps.
    TemplateEngine engine;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(engine.LoadTemplateFile(QUILLANE_TEMPLATE_DIR, "Discovery_temp"));
    engine.ClearFields();
    engine.ResetFields();
    engine.ParseTemplate(u"\r\n");
    WriteNetworkFields(engine, info, NetworkFieldScope::SearchRecord);
    engine.SetFieldText(u"Model", info.model);
    engine.EncodeRequest();
    const auto body = engine.EncodedBody();
    const DatagramHeader header{.magic = kReplyMagic,
                                .opcode = Opcode::kSearch,
                                .mac = Mac(camera),
                                .bodyLength = static_cast<uint16_t>(body.size())};
    const auto packed = header.Pack();
    std::vector<uint8_t> reply(packed.begin(), packed.end());
    reply.insert(reply.end(), body.begin(), body.end());
    // Offset 0, since the reply starts with the header.
    return TemplateCameraRecord::FromReply(reply, 0);
}

PlanRow Row(uint8_t camera, const std::u16string& name)
{
    PlanRow row;
    row.row = camera + 1;
    row.mac = MacText(camera);
    row.name = name;
    return row;
}

// What the single-camera apply sends to one camera that behaves so.
std::vector<uint16_t> SingleApply(uint8_t number, const PlanRow& row, const CameraInfo& current,
                                  const Behaviour& behaviour)
{
    // A clock of its own, and a sleep that does nothing: only the order of the opcodes is
    // compared, not their times.
    Clock::time_point clock{};
    ScriptedCameras camera(clock, {{number, behaviour}});
    CDeviceManager manager;
    manager.SetTemplateFolder(QUILLANE_TEMPLATE_DIR);
    WizardState state;
    std::string reason;
    // PlanTarget fills the wizard's camera from the row and the camera's current info, and it puts
    // any reason for refusing into reason.
    EXPECT_TRUE(PlanTarget(row, current, state.camera, reason));
    // The MAC text is widened one char at a time, which holds for its ASCII digits and colons.
    state.camera.macText = std::u16string(row.mac.begin(), row.mac.end());
    state.adminId = u"admin";
    state.adminPassword = u"admin";
    // The password is changed only when the row gives a new one, as the batch does for the same
    // row.
    if (row.newPassword) {
        state.changePassword = 1;
        state.newPassword = *row.newPassword;
    }
    OperationContext context{state, manager};
    // std::ref makes the apply call this very object, so its sent log can be read afterwards.
    context.exchange = std::ref(camera);
    context.sleep = [](std::chrono::milliseconds) {};
    ApplyNetwork(context);
    // Returns every opcode, sign-ins included.
    return camera.OpcodesOf(number);
}

class BatchApplyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        manager.SetTemplateFolder(QUILLANE_TEMPLATE_DIR);
        settings.adminPassword = u"admin";
        // now and sleep share the fixture's clock: a sleep moves it forward at once, so a 20 s
        // wait costs no real time and the sent times show how the batch spaced its writes.
        settings.now = [this] { return clock; };
        settings.sleep = [this](std::chrono::milliseconds wait) { clock += wait; };
        // Each row's stages, in the order they were reported; tests that replace progress leave
        // this map empty.
        settings.progress = [this](size_t row, const BatchOutcome& o) { stages[row].push_back(o.stage); };
    }

    // Lists the cameras as found by the search before the batch.
    void Find(const std::map<uint8_t, CameraInfo>& cameras)
    {
        std::vector<TemplateCameraRecord> records;
        for (const auto& [camera, info] : cameras)
            records.push_back(Found(camera, info));
        manager.SetCameras(records);
    }

    Clock::time_point clock = Clock::time_point{} + 1h;
    CDeviceManager manager;
    BatchSettings settings;
    // Keyed by row index, not by camera number.
    std::map<size_t, std::vector<BatchStage>> stages;
};

// Four cameras, each with a different reply, plus a row whose camera is absent and a row that
// cannot be planned; it checks per-camera order, overlapping waits, the single search and each
// row's result.
TEST_F(BatchApplyTest, WritesEveryCameraBeforeAnyWaitEndsAndConfirmsThemAllAfterTheLongest)
{
    // 1 asks 20 s after its SetBasic; 2 changes its password, whose change asks 3 s before the
    // SetBasic that asks 5 s; 3 refuses the password; 4 restarts (Reset after its SetBasic's 4 s,
    // then 8 s more); 5 is not on the network; 6's row, made without the file's reader, has a mask
    // that no camera takes.
    const std::map<uint8_t, Behaviour> behaviours = {
        {1, {{{Opcode::kSetBasic, 20000}}}},
        {2, {{{Opcode::kChangeIdPwd, 3000}, {Opcode::kSetBasic, 5000}}, false, "admin"}},
        {3, {{}, true}},
        {4, {{{Opcode::kSetBasic, 4000}, {Opcode::kReset, 8000}}}},
    };
    // Camera 5 is left out, so its row finds no camera; camera 6 is listed, but its row is refused
    // before any exchange.
    const std::map<uint8_t, CameraInfo> before = {
        {1, Camera(1, u"Camera-1")}, {2, Camera(2, u"Camera-2")},
        {3, Camera(3, u"Camera-3")}, {4, Camera(4, u"Camera-4", u"QC-K3W")},
        {6, Camera(6, u"Camera-6")},
    };
    // rows[i] is camera i + 1's row.
    std::vector<PlanRow> rows = {Row(1, u"Gate"), Row(2, u"Yard"),    Row(3, u"Door"),
                                 Row(4, u"Hall"), Row(5, u"Nowhere"), Row(6, u"Bad mask")};
    rows[1].newPassword = u"N3w-pass";
    // rows[5] is camera 6's row.
    rows[5].ip = u"198.19.9.66";
    rows[5].mask = u"255.0.255.0";
    Find(before);
    ScriptedCameras cameras(clock, behaviours);
    settings.exchange = std::ref(cameras);
    std::vector<Clock::time_point> searches;
    // The search lists cameras 1 and 2 under their new names and camera 3 under its old one, and
    // leaves camera 4 out; it also records when it ran.
    settings.search = [&](CDeviceManager& m) {
        searches.push_back(clock);
        std::vector<TemplateCameraRecord> records;
        const std::pair<uint8_t, const char16_t*> answering[] = {
            {1, u"Gate"}, {2, u"Yard"}, {3, u"Camera-3"}};
        for (const auto& [camera, name] : answering) {
            CameraInfo info = before.at(camera);
            info.name = name;
            records.push_back(Found(camera, info));
        }
        m.SetCameras(records);
    };

    // Taken before the batch as the zero point for the first-write bound.
    const Clock::time_point start = clock;
    const std::vector<BatchOutcome> outcomes = ApplyBatch(manager, rows, settings);

    for (uint8_t camera = 1; camera <= 4; ++camera) {
        // Labels any failure below with the camera's number.
        SCOPED_TRACE(static_cast<int>(camera));
        // Sign-ins are stripped from the batch's side only; SingleApply returns every opcode it
        // saw.
        EXPECT_EQ(cameras.WritesOf(camera),
                  SingleApply(camera, rows[camera - 1], before.at(camera), behaviours.at(camera)))
            << "each camera gets the exchanges of the single-camera apply, in their order";
    }
    // Camera 6's bad mask stops it before any request is sent.
    EXPECT_TRUE(cameras.OpcodesOf(6).empty());
    // Every camera's first write goes out before the first wait (3 s) is over.
    for (uint8_t camera = 1; camera <= 4; ++camera) {
        // sent is in exchange order, so this finds the camera's first request.
        const auto first = std::ranges::find(cameras.sent, camera, &Sent::camera);
        ASSERT_NE(first, cameras.sent.end());
        // 3 s is the shortest wait any camera asks (camera 2's password change), so every camera's
        // first request must go out before any wait could have ended.
        EXPECT_LT(first->at, start + 3000ms) << static_cast<int>(camera);
    }
    // A camera's next write waits for the wait its last write asked for, and only that camera waits.
    for (size_t i = 0; i < cameras.sent.size(); ++i) {
        const Sent& s = cameras.sent[i];
        const auto wait = behaviours.at(s.camera).waits.find(s.opcode);
        // Refusing cameras ask no wait, so they are skipped; the lookup with at relies on only
        // cameras 1 to 4 appearing in sent.
        if (wait == behaviours.at(s.camera).waits.end() || behaviours.at(s.camera).refuses)
            continue;
        const auto next = std::find_if(cameras.sent.begin() + static_cast<long>(i) + 1, cameras.sent.end(),
                                       [&](const Sent& later) { return later.camera == s.camera; });
        if (next != cameras.sent.end()) {
            EXPECT_GE(next->at, s.at + std::chrono::milliseconds(wait->second)) << static_cast<int>(s.camera);
        }
    }
    // One search, once the longest wait (camera 1's 20 s) is over, not a moment later.
    const Clock::time_point setBasic1 =
        std::ranges::find_if(cameras.sent, [](const Sent& s) { return s.camera == 1; })->at;
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_GE(searches[0], setBasic1 + 20000ms);
    // A window of 100 ms, that is 20 exchanges of 5 ms, past the end of camera 1's 20 s wait.
    EXPECT_LT(searches[0], setBasic1 + 20100ms);

    // Per row: 1 and 2 show their new names again; 3 refused its writes; 4 is missing from the
    // search; 5 was never found; 6's mask is not valid.
    const BatchResult expected[] = {BatchResult::Confirmed,    BatchResult::Confirmed, BatchResult::Failed,
                                    BatchResult::NotSeenAgain, BatchResult::NotFound,  BatchResult::Refused};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(outcomes[i].result, expected[i])
            << "row " << i << ": " << BatchResultName(outcomes[i].result);
    EXPECT_TRUE(outcomes[1].passwordChanges);
    EXPECT_EQ(outcomes[2].code, OperationResult::kRefused);
    EXPECT_EQ(outcomes[5].reason, "mask '255.0.255.0' is not valid");
    // The wait is kept as the camera asked it, 20000 ms.
    EXPECT_EQ(outcomes[0].askedWait, 20000ms);
    EXPECT_EQ(stages[0], (std::vector{BatchStage::Queued, BatchStage::Writing, BatchStage::Waiting,
                                      BatchStage::Confirming, BatchStage::Done}));
    // Row 4 (camera 5) is reported Done once and never written.
    EXPECT_EQ(stages[4], std::vector{BatchStage::Done});
}

// The stop comes while camera 1 waits: the other cameras are never written, no search runs, and
// every row ends stopped.
TEST_F(BatchApplyTest, AStopBetweenCamerasLeavesTheRestUnwrittenAndSearchesNoMore)
{
    Find({{1, Camera(1, u"Camera-1")}, {2, Camera(2, u"Camera-2")}, {3, Camera(3, u"Camera-3")}});
    ScriptedCameras cameras(clock, {{1, {{{Opcode::kSetBasic, 20000}}}}});
    settings.exchange = std::ref(cameras);
    std::stop_source stop;
    settings.stop = stop.get_token();
    // Replaces the fixture's progress, so stages stays empty in this test.
    settings.progress = [&](size_t row, const BatchOutcome& o) {
        if (row == 0 && o.stage == BatchStage::Waiting)
            stop.request_stop();
    };
    bool searched = false;
    settings.search = [&](CDeviceManager&) { searched = true; };

    const std::vector<BatchOutcome> outcomes =
        ApplyBatch(manager, {Row(1, u"Gate"), Row(2, u"Yard"), Row(3, u"Door")}, settings);

    // Camera 1's SetBasic went out before the stop, and nothing more followed it.
    EXPECT_EQ(cameras.OpcodesOf(1), std::vector<uint16_t>{Opcode::kSetBasic});
    EXPECT_TRUE(cameras.OpcodesOf(2).empty());
    EXPECT_FALSE(searched);
    // Only row 0 was written; its reason tells it apart from the rows that were never begun.
    const std::string reasons[] = {"written; stopped before the search that confirms it",
                                   "stopped before its turn", "stopped before its turn"};
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].result, BatchResult::Stopped);
        EXPECT_EQ(outcomes[i].reason, reasons[i]);
    }
}

// The stopAfterStarted token lets a camera whose writes have begun finish them all, then no other
// camera begins.
TEST_F(BatchApplyTest, AStopAfterTheCamerasBegunFinishesThemAndBeginsNoOther)
{
    // Camera 1 restarts after its SetBasic (a wait, then Reset): a stop between its writes would
    // leave it half set up.
    Find({{1, Camera(1, u"Camera-1", u"QC-K3W")}, {2, Camera(2, u"Camera-2")}, {3, Camera(3, u"Camera-3")}});
    // Only camera 1 asks waits; cameras 2 and 3 take the default Behaviour.
    ScriptedCameras cameras(clock, {{1, {{{Opcode::kSetBasic, 4000}, {Opcode::kReset, 8000}}}}});
    settings.exchange = std::ref(cameras);
    std::stop_source stop;
    settings.stopAfterStarted = stop.get_token();
    settings.progress = [&](size_t row, const BatchOutcome& o) {
        if (row == 0 && o.stage == BatchStage::Waiting)
            stop.request_stop();
    };
    bool searched = false;
    settings.search = [&](CDeviceManager&) { searched = true; };

    const std::vector<BatchOutcome> outcomes =
        ApplyBatch(manager, {Row(1, u"Gate"), Row(2, u"Yard"), Row(3, u"Door")}, settings);

    // Both writes reach camera 1 even though the stop came during the wait between them.
    EXPECT_EQ(cameras.OpcodesOf(1), (std::vector<uint16_t>{Opcode::kSetBasic, Opcode::kReset}));
    EXPECT_TRUE(cameras.OpcodesOf(2).empty());
    EXPECT_TRUE(cameras.OpcodesOf(3).empty());
    EXPECT_FALSE(searched);
    // Camera 1 is recorded as applied, though its result is Stopped.
    EXPECT_TRUE(outcomes[0].applied);
    const std::string reasons[] = {"written; stopped before the search that confirms it",
                                   "stopped before its turn", "stopped before its turn"};
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].result, BatchResult::Stopped);
        EXPECT_EQ(outcomes[i].reason, reasons[i]);
    }
}

// A row with a new password against one camera of a model that restarts after every apply.
struct NewPasswordCase
{
    // Gives both the test's name and its printout.
    const char* what;
    std::string holds; // the password the camera signs in with
    bool silentSignIn;
    bool renamed; // the row gives a new name too
    bool dryRun;
    // The result the batch is expected to give.
    BatchResult result;
    // The expected passwordChanges flag of the outcome.
    bool passwordChanges;
    // Each request the camera gets, with the password it signs in with.
    std::vector<std::pair<uint16_t, std::string>> sent;
};

// gtest prints a parameter through PrintTo; this prints only the description, not the struct's
// bytes.
void PrintTo(const NewPasswordCase& c, std::ostream* os)
{
    *os << c.what;
}

class NewPasswordTest : public BatchApplyTest, public testing::WithParamInterface<NewPasswordCase>
{
};

// One camera of the QC-K3W model; each case fixes what password it holds and whether it answers
// sign-ins, and compares every request, with its password, with the case's list.
TEST_P(NewPasswordTest, ACameraThatSignsInWithItKeepsIt)
{
    const NewPasswordCase& c = GetParam();
    const CameraInfo before = Camera(1, u"Camera-1", u"QC-K3W");
    Find({{1, before}});
    Behaviour behaviour;
    behaviour.password = c.holds;
    behaviour.silentSignIn = c.silentSignIn;
    ScriptedCameras cameras(clock, {{1, behaviour}});
    settings.exchange = std::ref(cameras);
    settings.dryRun = c.dryRun;
    // With the name unchanged, the new password is the row's only change unless renamed is set.
    PlanRow row = Row(1, c.renamed ? u"Gate" : u"Camera-1");
    row.newPassword = u"N3w-pass";
    // row is captured by reference, so the search shows the camera under the row's name, as if the
    // write took.
    settings.search = [&](CDeviceManager& m) {
        CameraInfo after = before;
        after.name = *row.name;
        m.SetCameras({Found(1, after)});
    };

    // at(0) throws if the batch returns no outcome.
    const BatchOutcome outcome = ApplyBatch(manager, {row}, settings).at(0);

    EXPECT_EQ(outcome.result, c.result) << BatchResultName(outcome.result);
    EXPECT_EQ(outcome.passwordChanges, c.passwordChanges);
    std::vector<std::pair<uint16_t, std::string>> sent;
    for (const Sent& s : cameras.sent)
        sent.push_back({s.opcode, s.password});
    std::vector<std::pair<uint16_t, std::string>> expected = c.sent;
    // Sent keeps passwords in Base64, so the expected plain passwords are encoded before they are
    // compared.
    for (auto& [opcode, password] : expected)
        password = Base64Encode(password);
    EXPECT_EQ(sent, expected);
}

// Short names that keep the case table narrow.
constexpr uint16_t kSignIn = Opcode::kVerification, kChange = Opcode::kChangeIdPwd,
                   kBasic = Opcode::kSetBasic, kReset = Opcode::kReset;

// E.g. "not held": the sign-in with N3w-pass is refused because the camera holds "admin", so the
// change goes out signed in with "admin" and the writes after it with N3w-pass. A dry run sends
// only the sign-in.
INSTANTIATE_TEST_SUITE_P(
    Rows, NewPasswordTest,
    testing::Values(
        NewPasswordCase{"held and nothing else to change: left alone, not restarted",
                        "N3w-pass",
                        false,
                        false,
                        false,
                        BatchResult::Unchanged,
                        false,
                        {{kSignIn, "N3w-pass"}}},
        NewPasswordCase{"held, with a new name: written signed in with the new password",
                        "N3w-pass",
                        false,
                        true,
                        false,
                        BatchResult::Confirmed,
                        false,
                        {{kSignIn, "N3w-pass"}, {kBasic, "N3w-pass"}, {kReset, "N3w-pass"}}},
        NewPasswordCase{
            "not held: changed",
            "admin",
            false,
            false,
            false,
            BatchResult::Confirmed,
            true,
            {{kSignIn, "N3w-pass"}, {kChange, "admin"}, {kBasic, "N3w-pass"}, {kReset, "N3w-pass"}}},
        NewPasswordCase{
            "sign-in unanswered: changed, since the camera may not hold it",
            "N3w-pass",
            true,
            false,
            false,
            BatchResult::Confirmed,
            true,
            {{kSignIn, "N3w-pass"}, {kChange, "admin"}, {kBasic, "N3w-pass"}, {kReset, "N3w-pass"}}},
        NewPasswordCase{"dry run, held: unchanged",
                        "N3w-pass",
                        false,
                        false,
                        true,
                        BatchResult::Unchanged,
                        false,
                        {{kSignIn, "N3w-pass"}}},
        NewPasswordCase{"dry run, not held: would change",
                        "admin",
                        false,
                        false,
                        true,
                        BatchResult::WouldChange,
                        true,
                        {{kSignIn, "N3w-pass"}}}),
    [](const auto& info) { return TestName(info.param.what); });

// The stop comes during the first request, the sign-in that checks row 0's new password, so
// neither camera receives any other request.
TEST_F(BatchApplyTest, AStopDuringTheSignInThatChecksANewPasswordSendsNothingMore)
{
    Find({{1, Camera(1, u"Camera-1")}, {2, Camera(2, u"Camera-2")}});
    std::stop_source stop;
    settings.stop = stop.get_token();
    // Camera 1 holds "admin", but its answer is dropped by the wrapper below.
    ScriptedCameras cameras(clock, {{1, {{}, false, "admin"}}});
    settings.exchange = [&](CDeviceManager& m, int32_t entry, std::span<const uint8_t> request,
                            std::vector<uint8_t>& reply, size_t largest, int tries,
                            const std::stop_token& token) {
        // The stop is requested before the camera answers, as if it came during the exchange.
        stop.request_stop();
        cameras(m, entry, request, reply, largest, tries, token);
        // Returns kExchangeStopped whatever the camera answered.
        return OperationResult::kExchangeStopped;
    };
    PlanRow first = Row(1, u"Gate");
    first.newPassword = u"N3w-pass";

    // Row 0 ends with the same reason as row 1, since none of its writes went out.
    const std::vector<BatchOutcome> outcomes = ApplyBatch(manager, {first, Row(2, u"Yard")}, settings);

    EXPECT_EQ(cameras.OpcodesOf(1), std::vector<uint16_t>{kSignIn});
    EXPECT_TRUE(cameras.OpcodesOf(2).empty());
    for (const BatchOutcome& o : outcomes) {
        EXPECT_EQ(o.result, BatchResult::Stopped);
        EXPECT_EQ(o.reason, "stopped before its turn");
    }
}

} // namespace

// The command line's output and the Ansible module read these words; each result keeps its own.
TEST(BatchResultNameTest, EveryResultHasItsOwnWord)
{
    // Every enumerator is paired with its word, so a change to any word shows up here.
    const std::pair<BatchResult, std::string_view> words[] = {
        {BatchResult::Pending, "pending"},     {BatchResult::WouldChange, "would change"},
        {BatchResult::Unchanged, "unchanged"}, {BatchResult::Confirmed, "confirmed"},
        {BatchResult::Differs, "differs"},     {BatchResult::NotSeenAgain, "not seen again"},
        {BatchResult::Refused, "refused"},     {BatchResult::NotFound, "not found"},
        {BatchResult::Failed, "failed"},       {BatchResult::Stopped, "stopped"},
    };
    for (const auto& [result, word] : words)
        EXPECT_EQ(BatchResultName(result), word);
    // A value outside the enum falls back to "unknown".
    EXPECT_EQ(BatchResultName(static_cast<BatchResult>(99)), "unknown");
}
