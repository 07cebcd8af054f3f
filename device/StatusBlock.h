// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What a reply says of how its request went. It lies from the reply's status word on: the status,
// the word and the body length (the last three words of the header), then the body, whose first
// words carry a failure's detail and what a write asks of the sender. Words travel little-endian.
struct StatusBlock
{
    uint16_t status = 0;
    uint16_t word = 0;
    uint16_t bodyLength = 0;
    uint32_t detail = 0; // failures with a body of 4 bytes or more
    uint32_t action = 0; // writes: 0 done, 1 address renewed, 2 wait
    uint32_t waitMs = 0;

    // The status words, then the body.
    std::vector<uint8_t> Pack() const;
    // bodyLength bytes: detail, action and wait where the body has room for them, zeros after.
    std::vector<uint8_t> PackBody() const;
    // The block at the start of statusArea; words that the area is too short to hold read as 0.
    static StatusBlock Unpack(std::span<const uint8_t> statusArea);

    bool operator==(const StatusBlock&) const = default;
};

namespace ReplyStatus {
inline constexpr uint16_t kAccepted = 0;
inline constexpr uint16_t kRefused = 2;
inline constexpr uint16_t kRefusedOther = 3;
inline constexpr uint16_t kPending = 257;
} // namespace ReplyStatus

// The body of a writing operation's reply.
inline constexpr uint16_t kWriteReplyBodySize = 16;
// The body of a failure that carries its detail.
inline constexpr uint16_t kDetailBodySize = 4;
