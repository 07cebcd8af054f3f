// SPDX-License-Identifier: Apache-2.0
#include "device/ReplyMatch.h"

#include "device/DatagramHeader.h"
#include "device/DeviceProtocol.h"
#include "tests/unit/TestName.h"

#include <gtest/gtest.h>
#include <vector>

using namespace DeviceProtocol;

namespace {

constexpr uint16_t kSequence = 0x1234;
constexpr MacBytes kCameraMac = {0x02, 0, 0, 0, 0x50, 0x01};

// Packs a header with ip, check-or-status and word at their defaults, as a vector so a case can
// shorten or pad it.
std::vector<uint8_t> Header(uint16_t magic, uint16_t sequence, uint16_t opcode, const MacBytes& mac,
                            uint16_t bodyLength = 0)
{
    const auto bytes =
        DatagramHeader{
            .magic = magic, .sequence = sequence, .opcode = opcode, .mac = mac, .bodyLength = bodyLength}
            .Pack();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The verification request the replies are judged against, padded with zeros to 150 bytes so it is
// longer than a bare header.
const std::vector<uint8_t> kRequest = [] {
    auto request = Header(kRequestMagic, kSequence, Opcode::kVerification, kCameraMac);
    request.resize(150, 0);
    return request;
}();

struct MatchCase
{
    const char* what;
    std::vector<uint8_t> datagram;
    ReplyMatch expected;
};

class MatchReplyTest : public testing::TestWithParam<MatchCase>
{
};

TEST_P(MatchReplyTest, JudgesTheDatagram)
{
    EXPECT_EQ(MatchReply(kRequest, GetParam().datagram), GetParam().expected);
}

const MacBytes kOtherMac = {0x02, 0, 0, 0, 0x50, 0x02};
// The reply that matches: the same sequence, opcode and MAC as kRequest, with the reply magic.
const auto kAnswer = Header(kReplyMagic, kSequence, Opcode::kVerification, kCameraMac);

// A short datagram, the request magic or another sequence make a stray; the right sequence with
// another MAC or opcode counts as another camera's.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, MatchReplyTest,
    testing::Values(
        MatchCase{"answer", kAnswer, ReplyMatch::kAnswer}, MatchCase{"empty", {}, ReplyMatch::kStray},
        MatchCase{"one byte short of a header", std::vector<uint8_t>(kAnswer.begin(), kAnswer.end() - 1),
                  ReplyMatch::kStray},
        MatchCase{"request magic", Header(kRequestMagic, kSequence, Opcode::kVerification, kCameraMac),
                  ReplyMatch::kStray},
        MatchCase{"earlier sequence", Header(kReplyMagic, kSequence - 1, Opcode::kVerification, kCameraMac),
                  ReplyMatch::kStray},
        MatchCase{"other camera", Header(kReplyMagic, kSequence, Opcode::kVerification, kOtherMac),
                  ReplyMatch::kOtherCamera},
        MatchCase{"other opcode", Header(kReplyMagic, kSequence, Opcode::kGetWLan, kCameraMac),
                  ReplyMatch::kOtherCamera}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(StatusAreaTest, EndsWhereTheBodyLengthSaysAndNeverPastTheDatagram)
{
    std::vector<uint8_t> answer = Header(kReplyMagic, kSequence, Opcode::kVerification, kCameraMac, 4);
    answer.resize(kHeaderSize + 16, 0xAB);
    // A four-byte body gives 6 + 4: the six bytes of status, word and body length, then the body.
    EXPECT_EQ(StatusArea(answer).size(), 6u + 4u);
    EXPECT_EQ(StatusArea(answer).data(), answer.data() + kReplyStatusOffset);

    // A body length of 0xFFFF is cut at the datagram's end: 16 bytes past the header give 6 + 16,
    // which puts the area's start six bytes before the header ends, at the status word.
    std::vector<uint8_t> lying = Header(kReplyMagic, kSequence, Opcode::kVerification, kCameraMac, 0xFFFF);
    lying.resize(kHeaderSize + 16, 0xAB);
    EXPECT_EQ(StatusArea(lying).size(), 6u + 16u);

    // A datagram shorter than a header has no status area at all.
    EXPECT_TRUE(StatusArea(std::vector<uint8_t>(kHeaderSize - 1)).empty());
}

} // namespace
