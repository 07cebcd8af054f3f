// SPDX-License-Identifier: Apache-2.0
// The datagram header and the reply's status block as bytes: each case's fields packed give its
// bytes, its bytes unpacked give its fields, and fewer bytes than a header give none.
#include "device/DatagramHeader.h"

#include "device/DeviceProtocol.h"
#include "device/OperationSteps.h"
#include "device/OperationTable.h"
#include "device/StatusBlock.h"
#include "tests/unit/TestName.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <vector>

using namespace DeviceProtocol;

// Lets a failed comparison show a header field by field instead of as raw bytes.
void PrintTo(const DatagramHeader& h, std::ostream* os)
{
    *os << "{magic " << h.magic << ", sequence " << h.sequence << ", opcode " << h.opcode << ", mac";
    // int(b) makes each byte print as a number; streamed as a uint8_t it would come out as a
    // character.
    for (uint8_t b : h.mac)
        *os << " " << int(b);
    *os << ", ip";
    for (uint8_t b : h.ip)
        *os << " " << int(b);
    *os << ", check or status " << h.checkOrStatus << ", word " << h.word << ", body " << h.bodyLength << "}";
}

// The same for the status block, so a failed Unpack shows which of its six printed fields differs.
void PrintTo(const StatusBlock& b, std::ostream* os)
{
    *os << "{status " << b.status << ", word " << b.word << ", body " << b.bodyLength << ", detail "
        << b.detail << ", action " << b.action << ", wait " << b.waitMs << "}";
}

namespace {

using Bytes = std::vector<uint8_t>;

// A word as it travels: low byte first.
Bytes Le(size_t word)
{
    // Only the low 16 bits survive, low byte first: 0x1234 becomes {0x34, 0x12}.
    return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF)};
}

// A double word as it travels.
Bytes Le32(uint32_t value)
{
    // 0xA1B2C3D4 becomes {0xD4, 0xC3, 0xB2, 0xA1}, the order the refused case below expects its
    // detail in.
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>((value >> 24) & 0xFF)};
}

// Joins the parts in the order given, so each expected datagram reads field by field in the order
// it travels.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// The all-ones MAC the search request carries in place of one camera's address.
constexpr MacBytes kEveryCamera = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr MacBytes kCamera = {0x02, 0x00, 0x00, 0x00, 0x50, 0x01};
constexpr uint16_t kSequence = 0x1234;
// kCamera again as a vector for Cat; the two must hold the same six bytes or a case's fields and
// bytes disagree, and the same holds for kCameraIp and kCameraIpBytes.
const Bytes kCameraBytes = {0x02, 0x00, 0x00, 0x00, 0x50, 0x01};
constexpr Ipv4Bytes kCameraIp = {198, 18, 0, 9};
const Bytes kCameraIpBytes = {198, 18, 0, 9};
// What an unset ip packs to: the search request and the replies leave ip out and expect four zero
// bytes here.
const Bytes kNoAddress = {0, 0, 0, 0};

// One header and the exact bytes it must pack to; what names the case in gtest's output.
struct HeaderCase
{
    const char* what;
    DatagramHeader header;
    Bytes bytes;
};

void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.what;
}

class DatagramHeaderTest : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(DatagramHeaderTest, PacksToItsBytesAndUnpacksToItsFields)
{
    const HeaderCase& c = GetParam();
    const auto packed = c.header.Pack();
    // Pack's result is copied into a vector so it compares with the expected bytes whatever
    // container Pack returns.
    EXPECT_EQ(Bytes(packed.begin(), packed.end()), c.bytes);
    // The round trip the other way: the expected bytes must give back every field, the defaulted
    // ones included.
    EXPECT_EQ(DatagramHeader::Unpack(c.bytes), c.header);

    // The body behind the header is not the header's business.
    Bytes withBody = c.bytes;
    // Padding with 0xAB means any read past the header would change a field and fail the
    // comparison.
    withBody.resize(kSearchReplyMax, 0xAB);
    EXPECT_EQ(DatagramHeader::Unpack(withBody), c.header);
}

TEST_P(DatagramHeaderTest, FewerBytesThanAHeaderGiveNone)
{
    const Bytes& bytes = GetParam().bytes;
    // Every length from zero up to one byte short of kHeaderSize must be refused outright, not
    // read as a partial header.
    for (size_t size = 0; size < kHeaderSize; ++size)
        EXPECT_EQ(DatagramHeader::Unpack(std::span(bytes).first(size)), std::nullopt) << size << " bytes";
}

// In every case the header runs magic, sequence, opcode, six MAC bytes, four IP bytes, the
// check-or-status word, the word and the body length, each word low byte first: 3*2 + 6 + 4 + 3*2
// = 22 bytes. Requests put the check word in the check-or-status slot, replies a ReplyStatus.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, DatagramHeaderTest,
    testing::Values(HeaderCase{"search request",
                               {.magic = kRequestMagic,
                                .sequence = 1,
                                .opcode = Opcode::kSearch,
                                .mac = kEveryCamera,
                                .word = kProtocolWord},
                               Cat({Le(kRequestMagic), Le(1), Le(Opcode::kSearch), Bytes(6, 0xFF), kNoAddress,
                                    Le(0), Le(kProtocolWord), Le(0)})},
                    HeaderCase{
                        "verification request",
                        {.magic = kRequestMagic,
                         .sequence = kSequence,
                         .opcode = Opcode::kVerification,
                         .mac = kCamera,
                         .ip = kCameraIp,
                         .checkOrStatus = kCheckWord,
                         .word = kProtocolWord,
                         .bodyLength = kCredentialsSize},
                        Cat({Le(kRequestMagic), Le(kSequence), Le(Opcode::kVerification), kCameraBytes,
                             kCameraIpBytes, Le(kCheckWord), Le(kProtocolWord), Le(kCredentialsSize)})},
                    HeaderCase{"search reply",
                               {.magic = kReplyMagic,
                                .sequence = 1,
                                .opcode = Opcode::kSearch,
                                .mac = kCamera,
                                .checkOrStatus = ReplyStatus::kAccepted,
                                .bodyLength = kSearchBodySize},
                               Cat({Le(kReplyMagic), Le(1), Le(Opcode::kSearch), kCameraBytes, kNoAddress,
                                    Le(ReplyStatus::kAccepted), Le(0), Le(kSearchBodySize)})},
                    HeaderCase{"refused verification reply",
                               {.magic = kReplyMagic,
                                .sequence = kSequence,
                                .opcode = Opcode::kVerification,
                                .mac = kCamera,
                                .checkOrStatus = ReplyStatus::kRefused,
                                .word = kProtocolWord,
                                .bodyLength = 4},
                               Cat({Le(kReplyMagic), Le(kSequence), Le(Opcode::kVerification), kCameraBytes,
                                    kNoAddress, Le(ReplyStatus::kRefused), Le(kProtocolWord), Le(4)})}),
    [](const auto& info) { return TestName(info.param.what); });

// One status block and its bytes from the status word on: status, word and body length as 16-bit
// words, then detail, action and wait as 32-bit ones.
struct StatusCase
{
    const char* what;
    StatusBlock block;
    Bytes bytes; // from the status word on
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.what;
}

class StatusBlockTest : public testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusBlockTest, PacksToItsBytesAndUnpacksToItsFields)
{
    const StatusCase& c = GetParam();
    // The cases expect six bytes with no body, ten with the detail, and twenty-two for a write
    // reply, whose last four bytes no field carries.
    EXPECT_EQ(c.block.Pack(), c.bytes);
    EXPECT_EQ(StatusBlock::Unpack(c.bytes), c.block);

    // Behind the status block a datagram's template lays out the rest of the body.
    Bytes inBuffer = c.bytes;
    inBuffer.resize(64, 0);
    // Zeros after the block must leave it unchanged, even for the accepted read whose body length
    // is zero.
    EXPECT_EQ(StatusBlock::Unpack(inBuffer), c.block);
}

// Unlike DatagramHeader::Unpack this never refuses: every prefix of the bytes still yields a
// block.
TEST_P(StatusBlockTest, ShortInputReadsTheMissingWordsAsZero)
{
    const Bytes& bytes = GetParam().bytes;
    for (size_t size = 0; size < bytes.size(); ++size) {
        const StatusBlock block = StatusBlock::Unpack(std::span(bytes).first(size));
        // status sits in the first two bytes, so it appears once the prefix is two bytes long.
        EXPECT_EQ(block.status, size >= 2 ? GetParam().block.status : 0) << size << " bytes";
        // waitMs fills bytes 14 to 17, after three words and two double words, and all four must
        // be there: with 15 bytes a partial read of 700 (0x2BC) would give 0xBC, yet the expected
        // value is 0.
        EXPECT_EQ(block.waitMs, size >= 18 ? GetParam().block.waitMs : 0) << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StatusBlockTest,
    testing::Values(
        StatusCase{"accepted read", {.status = ReplyStatus::kAccepted}, Cat({Le(0), Le(0), Le(0)})},
        StatusCase{
            "refused with its detail",
            {.status = ReplyStatus::kRefused,
             .word = kProtocolWord,
             .bodyLength = kDetailBodySize,
             .detail = 0xA1B2C3D4},
            Cat({Le(ReplyStatus::kRefused), Le(kProtocolWord), Le(kDetailBodySize), Le32(0xA1B2C3D4)})},
        StatusCase{
            "write that asks for a wait",
            {.status = ReplyStatus::kAccepted, .bodyLength = kWriteReplyBodySize, .action = 2, .waitMs = 700},
            Cat({Le(ReplyStatus::kAccepted), Le(0), Le(kWriteReplyBodySize), Le32(0), Le32(2), Le32(700),
                 Le32(0)})},
        StatusCase{"pending poll",
                   {.status = ReplyStatus::kPending, .bodyLength = kWriteReplyBodySize},
                   Cat({Le(ReplyStatus::kPending), Le(0), Le(kWriteReplyBodySize), Bytes(16, 0)})}),
    [](const auto& info) { return TestName(info.param.what); });

} // namespace
