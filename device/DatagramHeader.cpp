// SPDX-License-Identifier: Apache-2.0
#include "device/DatagramHeader.h"

#include <algorithm>

using namespace DeviceProtocol;

namespace {

// Byte layout: magic 0–1, sequence 2–3, opcode 4–5, MAC from 6, IP from 12, check or status 16–17,
// word 18–19, body length 20–21, which ends at kHeaderSize (22).
constexpr size_t kMagicOffset = 0;
constexpr size_t kSequenceOffset = 2;
constexpr size_t kOpcodeOffset = 4;
constexpr size_t kMacOffset = 6;
constexpr size_t kIpOffset = 12;
// The request's check word and the reply's status share one place, the start of the reply status
// block.
constexpr size_t kCheckOrStatusOffset = kReplyStatusOffset;
constexpr size_t kWordOffset = 18;
constexpr size_t kBodyLengthOffset = 20;

} // namespace

std::array<uint8_t, kHeaderSize> DatagramHeader::Pack() const
{
    std::array<uint8_t, kHeaderSize> bytes{};
    // Each word goes low byte first: a sequence of 0x0102 is written as 02 01.
    PutLe16(&bytes[kMagicOffset], magic);
    PutLe16(&bytes[kSequenceOffset], sequence);
    PutLe16(&bytes[kOpcodeOffset], opcode);
    std::copy(mac.begin(), mac.end(), &bytes[kMacOffset]);
    std::copy(ip.begin(), ip.end(), &bytes[kIpOffset]);
    PutLe16(&bytes[kCheckOrStatusOffset], checkOrStatus);
    PutLe16(&bytes[kWordOffset], word);
    PutLe16(&bytes[kBodyLengthOffset], bodyLength);
    return bytes;
}

std::optional<DatagramHeader> DatagramHeader::Unpack(std::span<const uint8_t> datagram)
{
    // Refusing a short datagram here keeps every read below inside the span.
    if (datagram.size() < kHeaderSize)
        return std::nullopt;
    DatagramHeader header;
    header.magic = GetLe16(&datagram[kMagicOffset]);
    header.sequence = GetLe16(&datagram[kSequenceOffset]);
    header.opcode = GetLe16(&datagram[kOpcodeOffset]);
    // MAC and IP are copied as raw bytes, in wire order, with no byte swap.
    std::copy_n(&datagram[kMacOffset], header.mac.size(), header.mac.begin());
    std::copy_n(&datagram[kIpOffset], header.ip.size(), header.ip.begin());
    header.checkOrStatus = GetLe16(&datagram[kCheckOrStatusOffset]);
    header.word = GetLe16(&datagram[kWordOffset]);
    header.bodyLength = GetLe16(&datagram[kBodyLengthOffset]);
    return header;
}
