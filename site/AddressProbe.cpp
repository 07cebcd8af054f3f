// SPDX-License-Identifier: Apache-2.0
#include "site/AddressProbe.h"

#include "device/MacText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

uint32_t Number(const Ipv4Bytes& b)
{
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

bool InSubnet(const Ipv4Bytes& ip, const LocalSubnet& subnet)
{
    const uint32_t mask = Number(subnet.mask);
    return mask != 0 && (Number(ip) & mask) == (Number(subnet.address) & mask);
}

// Sends one empty datagram to the discard port of each address; false for those it could not.
class DiscardSender
{
public:
    // If the socket cannot be opened, m_fd stays negative and every Send returns false.
    DiscardSender() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~DiscardSender()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DiscardSender(const DiscardSender&) = delete;
    DiscardSender& operator=(const DiscardSender&) = delete;

    // Sending to an address on a local subnet makes the system resolve that address's link-layer
    // neighbour, which the neighbour table then shows; MSG_DONTWAIT keeps the call from blocking.
    bool Send(const Ipv4Bytes& ip) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(9);
        std::memcpy(&to.sin_addr, ip.data(), ip.size());
        return m_fd >= 0 &&
               ::sendto(m_fd, "", 0, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0;
    }

private:
    int m_fd;
};

// The first classification that needs no datagram, or nullopt when the candidate is to be asked.
std::optional<AddressUseResult> Known(const Ipv4Bytes& ip, const AddressProbeSettings& settings)
{
    // A camera with an empty address never matches.
    for (const FoundAddress& camera : settings.cameras) {
        if (ParseAddress(camera.ip) == ip && !camera.ip.empty())
            return AddressUseResult{AddressUse::Camera, camera.mac};
    }
    // Checked in this order: a known camera, then one of this PC's own addresses, then an address
    // outside every subnet, which is reported NotChecked without sending anything.
    for (const LocalSubnet& subnet : settings.subnets) {
        if (subnet.address == ip)
            return AddressUseResult{AddressUse::ThisPc, {}};
    }
    if (!Reachable(ip, settings.subnets))
        return AddressUseResult{AddressUse::NotChecked, {}};
    return std::nullopt;
}

// A device answered for a pending address: a found camera (known by its MAC) or another.
AddressUseResult Answered(const MacBytes& mac, const AddressProbeSettings& settings)
{
    // The answering MAC is put in colon form, and both sides are compared through MacKey; another
    // device is reported with the colon text.
    const std::string text = MacColonText(mac);
    for (const FoundAddress& camera : settings.cameras) {
        if (MacKey(camera.mac) == MacKey(text))
            return {AddressUse::Camera, camera.mac};
    }
    return {AddressUse::OtherDevice, text};
}

} // namespace

std::vector<AddressUseResult> ProbeAddresses(const std::vector<std::u16string>& candidates,
                                             const AddressProbeSettings& settings)
{
    // A candidate whose send failed is never queued, and it keeps the default result.
    std::vector<AddressUseResult> results(candidates.size());
    std::vector<size_t> pending;
    std::vector<Ipv4Bytes> ips(candidates.size());
    DiscardSender sender;
    for (size_t i = 0; i < candidates.size(); ++i) {
        ips[i] = ParseAddress(candidates[i]);
        if (const auto known = Known(ips[i], settings)) {
            results[i] = *known;
            continue;
        }
        // A send hook in the settings takes the place of the socket.
        const bool sent = settings.send ? settings.send(ips[i]) : sender.Send(ips[i]);
        if (sent)
            pending.push_back(i);
    }
    // The wait is counted from after the last send, not per candidate.
    const auto deadline = settings.now() + settings.wait;
    while (!pending.empty()) {
        const std::optional<std::vector<Neighbour>> table = settings.readTable();
        // If the table cannot be read, the candidates still pending are left with their default
        // results.
        if (!table)
            return results; // the pending stay NotChecked
        std::vector<size_t> still;
        for (size_t i : pending) {
            std::optional<NeighbourState> state;
            for (const Neighbour& n : *table) {
                if (n.ip != ips[i])
                    continue;
                // Another adapter's failed entry for the same address does not hide an answer.
                if (n.state == NeighbourState::Resolved) {
                    results[i] = Answered(n.mac, settings);
                    state = n.state;
                    break;
                }
                // A resolved entry wins at once; otherwise a resolving entry outweighs the others,
                // and a candidate with no other entry takes the first state it sees; Failed
                // followed by Resolving keeps the address pending.
                if (!state || n.state == NeighbourState::Resolving)
                    state = n.state;
            }
            // A failed resolution means nothing holds the address; no entry, or one still
            // resolving, waits for the next round.
            if (state == NeighbourState::Failed)
                results[i] = {AddressUse::Free, {}};
            else if (state != NeighbourState::Resolved)
                still.push_back(i);
        }
        pending = std::move(still);
        // The deadline is checked only after a reading, so even a zero wait reads the table once.
        if (pending.empty() || settings.now() >= deadline)
            break;
        if (settings.sleep)
            settings.sleep(settings.pollEvery);
        else
            std::this_thread::sleep_for(settings.pollEvery);
    }
    // Asked, and nothing answered within the wait.
    for (size_t i : pending)
        results[i] = {AddressUse::Free, {}};
    return results;
}

std::vector<LocalSubnet> ThisPcSubnets()
{
    std::vector<LocalSubnet> subnets;
    ifaddrs* list = nullptr;
    // If the adapters cannot be listed, the result is empty, and Known then reports every
    // candidate NotChecked.
    if (::getifaddrs(&list) != 0)
        return subnets;
    for (const ifaddrs* ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
        // Only IPv4 entries that have both an address and a mask, are up and are not loopback
        // count.
        if (!ifa->ifa_addr || !ifa->ifa_netmask || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(ifa->ifa_flags & IFF_UP) || (ifa->ifa_flags & IFF_LOOPBACK))
            continue;
        LocalSubnet subnet;
        // sin_addr is in network order, so byte 0 is the first octet, as Number expects.
        std::memcpy(subnet.address.data(), &reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr)->sin_addr, 4);
        std::memcpy(subnet.mask.data(), &reinterpret_cast<const sockaddr_in*>(ifa->ifa_netmask)->sin_addr, 4);
        subnets.push_back(subnet);
    }
    ::freeifaddrs(list);
    return subnets;
}

bool Reachable(const Ipv4Bytes& ip, const std::vector<LocalSubnet>& subnets)
{
    // Returns false for an empty subnet list.
    return std::any_of(subnets.begin(), subnets.end(), [&](const LocalSubnet& s) { return InSubnet(ip, s); });
}

std::vector<std::u16string> ThisPcAddresses()
{
    std::vector<std::u16string> addresses;
    // One text per IPv4 adapter address that ThisPcSubnets keeps.
    for (const LocalSubnet& subnet : ThisPcSubnets())
        addresses.push_back(FormatAddress(subnet.address));
    return addresses;
}

AddressProber ProbeFromThisPc(std::vector<FoundAddress> cameras)
{
    // The cameras are captured once, but the subnets are read again on every call, so an adapter
    // change between calls is seen; the other settings keep their defaults.
    return [cameras = std::move(cameras)](const std::vector<std::u16string>& candidates) {
        AddressProbeSettings settings;
        settings.subnets = ThisPcSubnets();
        settings.cameras = cameras;
        return ProbeAddresses(candidates, settings);
    };
}

std::string MacColonText(const MacBytes& mac)
{
    // Six two-digit lowercase hex values with colons make 17 characters, plus the terminating
    // zero.
    char text[18];
    std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    return text;
}

std::string AddressUseText(const std::u16string& address, const AddressUseResult& result)
{
    const std::string ip = ToUtf8(address);
    switch (result.use) {
    // A free address gives an empty text.
    case AddressUse::Free:
        break;
    case AddressUse::Camera:
        return ip + " is held by camera " + result.mac;
    case AddressUse::OtherDevice:
        return ip + " is in use by another device (" + result.mac + ")";
    case AddressUse::ThisPc:
        return ip + " is held by this PC";
    case AddressUse::NotChecked:
        return ip + " not checked: outside every subnet of this PC's adapters";
    }
    return {};
}
