// SPDX-License-Identifier: Apache-2.0
// The apply sequences against a scripted peer that answers every request except those of the
// opcodes it is told to leave unanswered: which writes go out after a lost answer, and what the
// state says is left to confirm.
#include "device/ApplySequence.h"

#include "device/CDeviceManager.h"
#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "device/WizardState.h"
#include "tests/unit/TestName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace DeviceProtocol;

namespace {

// Used as the context's exchange: it records the opcode of each request and then answers every
// request except those whose opcode is in the silent set, which get kNoAnswer.
class ScriptedCamera
{
public:
    explicit ScriptedCamera(std::set<uint16_t> silent) : m_silent(std::move(silent)) {}

    OperationResult operator()(CDeviceManager&, int32_t, std::span<const uint8_t> request,
                               std::vector<uint8_t>& reply, size_t, int, const std::stop_token&)
    {
        const DatagramHeader asked = *DatagramHeader::Unpack(request);
        sent.push_back(asked.opcode);
        // The opcode is recorded before the silence check, so sent also lists the requests whose
        // answers were lost.
        if (m_silent.count(asked.opcode))
            return OperationResult::kNoAnswer;
        // Accepted; a write's 16-byte body asks for no wait, a reading's empty body changes nothing.
        const bool write = asked.opcode != Opcode::kVerification && asked.opcode != Opcode::kGetWLan;
        // The reply is a zeroed header plus a 16-byte zero body for writes, or the header alone
        // for kVerification and kGetWLan.
        reply.assign(kHeaderSize + (write ? 16 : 0), 0);
        // Echoing the request's sequence, opcode and mac makes the reply match the request;
        // bodyLength is 16 or 0, taken from the size just assigned.
        const DatagramHeader answer{.magic = kReplyMagic,
                                    .sequence = asked.sequence,
                                    .opcode = asked.opcode,
                                    .mac = asked.mac,
                                    .bodyLength = static_cast<uint16_t>(reply.size() - kHeaderSize)};
        // The packed header overwrites the first kHeaderSize bytes; the body stays zero.
        std::ranges::copy(answer.Pack(), reply.begin());
        return OperationResult::kSuccess;
    }

    std::vector<uint16_t> sent;

private:
    std::set<uint16_t> m_silent;
};

// One scenario: the opcodes left unanswered, the opcodes expected on the wire in order, the
// expected result, and the applyUnconfirmed flags and read-back expected afterwards.
struct ApplyCase
{
    const char* what;
    bool wireless;
    const char16_t* model;
    bool newPassword;
    std::set<uint16_t> silent;
    std::vector<uint16_t> sent;
    OperationResult result;
    bool unconfirmedWrites;
    bool unconfirmedWireless;
    bool readBack;
};

// Lets gtest show a failing case by its description instead of a dump of the struct.
void PrintTo(const ApplyCase& c, std::ostream* os)
{
    *os << c.what;
}

class ApplySequenceTest : public testing::TestWithParam<ApplyCase>
{
};

TEST_P(ApplySequenceTest, SendsWhatTheCameraNeedsAndSaysWhatIsLeftToConfirm)
{
    const ApplyCase& c = GetParam();
    CDeviceManager manager;
    manager.SetTemplateFolder(QUILLANE_TEMPLATE_DIR);
    WizardState state;
    state.camera.macText = u"02:00:00:00:50:01";
    state.camera.ip = u"198.18.0.9";
    state.camera.model = c.model;
    state.adminId = u"admin";
    state.adminPassword = u"admin";
    // Only these cases set a new password, and then kChangeIdPwd goes out before anything else, as
    // the last two cases expect.
    if (c.newPassword) {
        state.changePassword = 1;
        state.newPassword = u"N3w-pass";
    }
    state.wireless.ssid = u"Yard";
    OperationContext context{state, manager};
    // Waits between steps return at once, so the test does not stall.
    context.sleep = [](std::chrono::milliseconds) {};
    ScriptedCamera camera(c.silent);
    // std::ref makes the sequence call this very object, so its sent list fills here and not in a
    // copy.
    context.exchange = std::ref(camera);

    const OperationResult result = c.wireless ? ApplyWireless(context) : ApplyNetwork(context);
    EXPECT_EQ(camera.sent, c.sent);
    EXPECT_EQ(result, c.result);
    // errorDetail is checked only on failure; each failing case here is caused by an unanswered
    // request.
    if (result != OperationResult::kSuccess) {
        EXPECT_EQ(context.errorDetail, ErrorDetail::kNoAnswer);
    }
    EXPECT_EQ(state.applyUnconfirmed.writes, c.unconfirmedWrites);
    EXPECT_EQ(state.applyUnconfirmed.wireless, c.unconfirmedWireless);
    EXPECT_EQ(state.applyUnconfirmed.wirelessReadBack.has_value(), c.readBack);
    // Even after a lost answer or a read back, the state keeps the SSID that was written.
    EXPECT_EQ(state.wireless.ssid, u"Yard") << "the state keeps the settings written";
}

// Short names keep each case's opcode lists readable.
constexpr uint16_t kBasic = Opcode::kSetBasic;
constexpr uint16_t kWLan = Opcode::kSetWLan;
constexpr uint16_t kRead = Opcode::kGetWLan;
constexpr uint16_t kReset = Opcode::kReset;
constexpr uint16_t kChange = Opcode::kChangeIdPwd;
constexpr uint16_t kSignIn = Opcode::kVerification;
constexpr OperationResult kFailed = OperationResult::kFailed;
constexpr OperationResult kDone = OperationResult::kSuccess;
// In these cases only kRestarts gets a kReset after its writes; kPlain never does.
constexpr const char16_t* kPlain = u"QC-100";
constexpr const char16_t* kRestarts = u"QC-K3W";

// For example, on kRestarts with kWLan silent, the sequence sends kBasic and kWLan, reads back
// with kGetWLan, then sends kReset; it fails with both flags set and a read-back held. With kBasic
// and kWLan both silent, neither the reading nor the reset goes out.
INSTANTIATE_TEST_SUITE_P(
    Applies, ApplySequenceTest,
    testing::Values(
        ApplyCase{"network, all answered", false, kPlain, false, {}, {kBasic}, kDone, false, false, false},
        ApplyCase{
            "network, lost answer", false, kPlain, false, {kBasic}, {kBasic}, kFailed, true, false, false},
        ApplyCase{"network, lost answer, the restart still goes out",
                  false,
                  kRestarts,
                  false,
                  {kBasic},
                  {kBasic, kReset},
                  kFailed,
                  true,
                  false,
                  false},
        ApplyCase{"wireless, network write unanswered",
                  true,
                  kPlain,
                  false,
                  {kBasic},
                  {kBasic, kWLan},
                  kFailed,
                  true,
                  false,
                  false},
        ApplyCase{"wireless, read back after a lost answer",
                  true,
                  kRestarts,
                  false,
                  {kWLan},
                  {kBasic, kWLan, kRead, kReset},
                  kFailed,
                  true,
                  true,
                  true},
        ApplyCase{"wireless, two lost answers end it",
                  true,
                  kRestarts,
                  false,
                  {kBasic, kWLan},
                  {kBasic, kWLan},
                  kFailed,
                  true,
                  true,
                  false},
        ApplyCase{"wireless, the reading unanswered too ends it",
                  true,
                  kRestarts,
                  false,
                  {kWLan, kRead},
                  {kBasic, kWLan, kRead},
                  kFailed,
                  true,
                  true,
                  false},
        ApplyCase{"password change unconfirmed ends it",
                  false,
                  kPlain,
                  true,
                  {kChange, kSignIn},
                  {kChange, kSignIn},
                  kFailed,
                  false,
                  false,
                  false},
        ApplyCase{"password change, then a lost answer",
                  false,
                  kPlain,
                  true,
                  {kBasic},
                  {kChange, kBasic},
                  kFailed,
                  true,
                  false,
                  false}),
    [](const auto& info) { return TestName(info.param.what); });

} // namespace
