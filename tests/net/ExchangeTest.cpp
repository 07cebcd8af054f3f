// SPDX-License-Identifier: Apache-2.0
#include "device/Exchange.h"

#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "engine/Base64.h"
#include "tests/net/NetFixture.h"

#include <string>

using namespace DeviceProtocol;

namespace {

// Drives the low-level Exchange call against one simulated camera on a single lab link: a
// hand-built verification request goes out, and each test checks which reply, if any, comes back.
// StartCamera builds the network and starts the simulator with the test's fault flags. It then
// enters the pc namespace before it creates the manager and refreshes its adapters, so adapter
// entry 0 is the pc's eth0. Each test then compares Exchange's result, manager->lastError() and
// the reply bytes or the simulator's recorded state.
constexpr size_t kVerificationLength = 150;
// Passed to Exchange as the reply limit; the first test expects a reply of exactly this size.
constexpr size_t kVerificationLargestReply = 42;
constexpr int32_t kPcAdapter = 0; // the pc's only adapter entry

std::vector<uint8_t> VerificationRequest(CDeviceManager& manager, const std::string& mac)
{
    // The buffer is zero-filled first, so every body byte not written below stays zero.
    std::vector<uint8_t> request(kVerificationLength, 0);
    // The sequence comes from the manager, so the answer's sequence can be matched against this
    // request's.
    const DatagramHeader header{.magic = kRequestMagic,
                                .sequence = manager.NextSequence(),
                                .opcode = Opcode::kVerification,
                                .mac = ParseMac(std::u16string(mac.begin(), mac.end())),
                                .checkOrStatus = kCheckWord,
                                .word = kProtocolWord,
                                .bodyLength = 128};
    std::ranges::copy(header.Pack(), request.begin());
    // The same Base64 text fills both 64-byte halves of the 128-byte body: one at the body start,
    // one 64 bytes in.
    const std::string id = Base64Encode(std::string("admin"));
    std::copy(id.begin(), id.end(), request.begin() + kHeaderSize);
    std::copy(id.begin(), id.end(), request.begin() + kHeaderSize + 64);
    return request;
}

class ExchangeTest : public NetFixture
{
protected:
    std::filesystem::path StartCamera(const std::vector<std::string>& faults)
    {
        lab->AddLink("lanA");
        lab->AddPcAdapter("lanA", "eth0", {"198.18.0.1/24"});
        lab->AddCameraHost("cam", "lanA", "198.19.9.9/24");
        std::vector<std::string> args = {"--camera", "mac=02:00:00:00:50:01"};
        args.insert(args.end(), faults.begin(), faults.end());
        const auto state = lab->StartSimulator("cam", args);
        // EnterPc must precede NewManager and RefreshAdapters, or the manager would list the
        // adapters of the namespace the test started in.
        lab->EnterPc();
        manager = NewManager();
        manager->RefreshAdapters();
        return state;
    }

    std::unique_ptr<CDeviceManager> manager;
    std::vector<uint8_t> reply;
};

TEST_F(ExchangeTest, MatchingAnswerAfterStraysSucceeds)
{
    // Four kinds of stray datagrams arrive before the real answer; Exchange must pass over each of
    // them and still return the matching one.
    StartCamera({"--stray", "wrong-magic,old-seq,short,other-opcode"});
    const auto request = VerificationRequest(*manager, "02.00.00.00.50.01");

    EXPECT_EQ(Exchange(*manager, kPcAdapter, request, reply, kVerificationLargestReply, 3),
              OperationResult::kSuccess);

    EXPECT_EQ(manager->lastError(), 0);
    ASSERT_EQ(reply.size(), kVerificationLargestReply);
    const DatagramHeader sent = *DatagramHeader::Unpack(request);
    const DatagramHeader answer = *DatagramHeader::Unpack(reply);
    EXPECT_EQ(answer.magic, kReplyMagic);
    // The answer has to carry the request's sequence and MAC, which is how it is told apart from
    // the strays.
    EXPECT_EQ(answer.sequence, sent.sequence);
    EXPECT_EQ(answer.mac, sent.mac);
    EXPECT_EQ(answer.checkOrStatus, 0);
}

TEST_F(ExchangeTest, AnswerFromAnotherCameraToTheSameSequenceEndsTheTriesAndTheSilenceFails)
{
    // The camera's own answer is lost; only the one from the other MAC arrives.
    const auto state = StartCamera({"--stray", "other-mac", "--drop-rate", "1"});
    const auto request = VerificationRequest(*manager, "02.00.00.00.50.01");

    EXPECT_EQ(Exchange(*manager, kPcAdapter, request, reply, kVerificationLargestReply, 3),
              OperationResult::kNoAnswer);

    EXPECT_EQ(manager->lastError(), ResultNumber(OperationResult::kNoAnswer));
    EXPECT_TRUE(reply.empty());
    // Three tries were allowed, yet the camera saw one request: the other MAC's answer to the same
    // sequence ended the tries.
    EXPECT_EQ(RequestCount(NetLab::ReadState(state), Opcode::kVerification), 1);
}

TEST_F(ExchangeTest, NoAnswerGivesThreeAfterEveryTry)
{
    const auto state = StartCamera({});
    const auto request = VerificationRequest(*manager, "02.00.00.00.50.99");

    EXPECT_EQ(Exchange(*manager, kPcAdapter, request, reply, kVerificationLargestReply, 3),
              OperationResult::kNoAnswer);

    EXPECT_EQ(manager->lastError(), ResultNumber(OperationResult::kNoAnswer));
    // MAC ...50.99 is not the camera's, so the simulator counts every one of the three tries under
    // "otherTargets".
    EXPECT_EQ(CounterValue(NetLab::ReadState(state), "otherTargets"), 3);
}

TEST_F(ExchangeTest, CameraRefusingTheCredentialsStillCompletesTheExchange)
{
    StartCamera({"--status", "2"});
    const auto request = VerificationRequest(*manager, "02.00.00.00.50.01");

    ASSERT_EQ(Exchange(*manager, kPcAdapter, request, reply, kVerificationLargestReply, 1),
              OperationResult::kSuccess);
    ASSERT_TRUE(DatagramHeader::Unpack(reply));
    // Status 2 travels back in checkOrStatus, while Exchange itself still reports kSuccess.
    EXPECT_EQ(DatagramHeader::Unpack(reply)->checkOrStatus, 2);
}

} // namespace
