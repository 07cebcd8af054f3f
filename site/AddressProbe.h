// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/NetworkText.h"
#include "site/NeighbourTable.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whether something on the link already answers for an address, checked without privileges:
// one datagram to each candidate's discard port makes the kernel ask for it by ARP, and the
// neighbour table then says who answered. All candidates are asked at once.

enum class AddressUse
{
    Free,        // in a subnet of this PC, and nothing answered for it
    Camera,      // a found camera's address now; mac is that camera's
    OtherDevice, // something that is no found camera answered; mac is its
    ThisPc,      // one of this PC's adapters holds it
    NotChecked,  // outside every subnet of this PC's adapters: ARP cannot reach it
};

struct AddressUseResult
{
    AddressUse use = AddressUse::NotChecked;
    std::string mac; // Camera and OtherDevice: "02:00:5e:00:00:01"
};

// One of this PC's adapters: its address and mask.
struct LocalSubnet
{
    Ipv4Bytes address{};
    Ipv4Bytes mask{};
};

// A camera the search found, at its current address.
struct FoundAddress
{
    std::u16string ip;
    std::string mac;
};

struct AddressProbeSettings
{
    std::vector<LocalSubnet> subnets;
    std::vector<FoundAddress> cameras;
    // How long a device may take to answer. ARP answers on a link come in milliseconds; the probe
    // ends sooner when every candidate has answered or failed.
    std::chrono::milliseconds wait{1000};
    std::chrono::milliseconds pollEvery{10};

    // Seams for tests; the defaults are the product's.
    std::function<bool(const Ipv4Bytes&)> send; // empty: a UDP datagram to port 9
    std::function<std::optional<std::vector<Neighbour>>()> readTable = ReadNeighbourTable;
    std::function<void(std::chrono::milliseconds)> sleep; // empty: sleeps
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
};

// One result per candidate (dotted text), in their order.
std::vector<AddressUseResult> ProbeAddresses(const std::vector<std::u16string>& candidates,
                                             const AddressProbeSettings& settings);

// The subnets of this PC's adapters that are up (loopback left out).
std::vector<LocalSubnet> ThisPcSubnets();
// Their addresses.
std::vector<std::u16string> ThisPcAddresses();
// Whether ARP from one of subnets reaches ip: false means it cannot be checked.
bool Reachable(const Ipv4Bytes& ip, const std::vector<LocalSubnet>& subnets);

// What the site code takes to check candidates; empty checks nothing (every address is taken as
// it is, as when the review only previews).
using AddressProber = std::function<std::vector<AddressUseResult>(const std::vector<std::u16string>&)>;

// The product's prober: this PC's subnets, the product's wait, the cameras found.
AddressProber ProbeFromThisPc(std::vector<FoundAddress> cameras);

// "02:00:5e:00:00:01"
std::string MacColonText(const MacBytes& mac);

// "198.18.0.9 is in use by another device (02:00:5e:00:00:01)" and the like; empty for Free.
std::string AddressUseText(const std::u16string& address, const AddressUseResult& result);
