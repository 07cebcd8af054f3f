// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/NetworkText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The kernel's IPv4 neighbour table (what ARP learnt), read over rtnetlink. Any user may read it.

enum class NeighbourState
{
    Resolving, // asked, no answer yet
    Resolved,  // a device answered: mac holds its address
    Failed,    // asked and never answered
};

struct Neighbour
{
    Ipv4Bytes ip{};
    MacBytes mac{};
    NeighbourState state = NeighbourState::Resolving;
    int interfaceIndex = 0;
};

// The IPv4 neighbours in one buffer of rtnetlink messages (a dump's replies). Messages and
// attributes whose lengths do not fit the buffer end the parse; what was read before is kept.
// done is set once the dump's last message (or an error) is seen.
std::vector<Neighbour> ParseNeighbourMessages(std::span<const uint8_t> buffer, bool& done);

// The whole IPv4 neighbour table; nullopt when it cannot be read.
std::optional<std::vector<Neighbour>> ReadNeighbourTable();
