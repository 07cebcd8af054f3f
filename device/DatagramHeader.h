// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/DeviceProtocol.h"
#include "device/NetworkText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The 22-byte header that starts every datagram, requests and replies alike; its words travel
// little-endian.
struct DatagramHeader
{
    uint16_t magic = 0;
    uint16_t sequence = 0;
    uint16_t opcode = 0;
    MacBytes mac{};
    Ipv4Bytes ip{};             // requests: the target's address
    uint16_t checkOrStatus = 0; // requests: the check word; replies: the status
    uint16_t word = 0;          // requests: the protocol word
    uint16_t bodyLength = 0;

    std::array<uint8_t, DeviceProtocol::kHeaderSize> Pack() const;
    // The header at the start of datagram; nothing when the datagram is shorter than a header.
    static std::optional<DatagramHeader> Unpack(std::span<const uint8_t> datagram);

    bool operator==(const DatagramHeader&) const = default;
};

// Where a reply's status block starts: its status, word and body length, then the body.
inline constexpr size_t kReplyStatusOffset = 16;
