// SPDX-License-Identifier: Apache-2.0
#include "device/StatusBlock.h"

#include "device/DeviceProtocol.h"

using namespace DeviceProtocol;

namespace {

// The status area starts at the reply's status word, so the three 16-bit header words take bytes 0
// to 5 and the body starts at byte 6.
constexpr size_t kStatusOffset = 0;
constexpr size_t kWordOffset = 2;
constexpr size_t kBodyLengthOffset = 4;
constexpr size_t kBodyOffset = 6;
// In the body.
constexpr size_t kDetailOffset = 0;
// The action and the wait follow the detail at 4-byte steps, so a body must be 12 bytes or more to
// carry the wait.
constexpr size_t kActionOffset = 4;
constexpr size_t kWaitOffset = 8;

// Writes a value only if all four of its bytes fit; a body of kDetailBodySize (4) gets the detail,
// and the action and the wait are dropped.
void PutIfRoom(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    if (offset + 4 <= bytes.size())
        PutLe32(&bytes[offset], value);
}

// Bytes past the end read as 0 rather than out of range; this is how Unpack treats a short area.
uint16_t Get16(std::span<const uint8_t> bytes, size_t offset)
{
    return offset + 2 <= bytes.size() ? GetLe16(&bytes[offset]) : 0;
}

uint32_t Get32(std::span<const uint8_t> bytes, size_t offset)
{
    return offset + 4 <= bytes.size() ? GetLe32(&bytes[offset]) : 0;
}

} // namespace

std::vector<uint8_t> StatusBlock::PackBody() const
{
    // The body is zero-filled to bodyLength; with kWriteReplyBodySize (16), bytes 0 to 11 hold
    // detail, action and waitMs, and bytes 12 to 15 stay zero.
    std::vector<uint8_t> body(bodyLength, 0);
    PutIfRoom(body, kDetailOffset, detail);
    PutIfRoom(body, kActionOffset, action);
    PutIfRoom(body, kWaitOffset, waitMs);
    return body;
}

std::vector<uint8_t> StatusBlock::Pack() const
{
    std::vector<uint8_t> bytes(kBodyOffset, 0);
    PutLe16(&bytes[kStatusOffset], status);
    PutLe16(&bytes[kWordOffset], word);
    PutLe16(&bytes[kBodyLengthOffset], bodyLength);
    const std::vector<uint8_t> body = PackBody();
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

StatusBlock StatusBlock::Unpack(std::span<const uint8_t> statusArea)
{
    StatusBlock block;
    block.status = Get16(statusArea, kStatusOffset);
    block.word = Get16(statusArea, kWordOffset);
    block.bodyLength = Get16(statusArea, kBodyLengthOffset);
    // The body is everything after the header and is not cut to bodyLength; an area of 6 bytes or
    // fewer gives an empty body, so detail, action and waitMs read 0.
    const std::span<const uint8_t> body =
        statusArea.size() > kBodyOffset ? statusArea.subspan(kBodyOffset) : std::span<const uint8_t>{};
    block.detail = Get32(body, kDetailOffset);
    block.action = Get32(body, kActionOffset);
    block.waitMs = Get32(body, kWaitOffset);
    return block;
}
