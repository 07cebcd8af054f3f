// SPDX-License-Identifier: Apache-2.0
#include "site/AddressSeries.h"

#include "device/NetworkText.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace {

uint32_t Number(const std::u16string& text)
{
    const Ipv4Bytes b = ParseAddress(text);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

std::u16string Text(uint32_t n)
{
    return FormatAddress({uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
}

} // namespace

AddressSeries NextFreeAddresses(const std::u16string& start, const std::u16string& mask,
                                const std::vector<std::u16string>& own,
                                const std::vector<std::u16string>& taken)
{
    const uint32_t maskBits = Number(mask);
    const uint32_t network = Number(start) & maskBits;
    const uint32_t broadcast = network | ~maskBits;
    // A multiset, since one address may be listed more than once in taken; the count tells a
    // camera's own address apart from one that another holder also reports.
    std::unordered_multiset<uint32_t> held;
    for (const std::u16string& address : taken)
        held.insert(Number(address));
    AddressSeries series;
    // The walk begins at start itself, so addresses below start are never given, even when free.
    uint64_t next = Number(start);
    for (const std::u16string& current : own) {
        const uint32_t mine = Number(current);
        // The series only goes forward, so no address is given twice. Held by someone else: by
        // another camera, or by this camera and another.
        auto free = [&](uint32_t n) {
            // Example: camera .20 is listed once in taken, so .20 is free for it; if another
            // camera also reports .20, the count is 2 and .20 is skipped.
            const size_t holders = held.count(n);
            return holders == 0 || (n == mine && holders == 1);
        };
        // Steps past the network address and held addresses, and stops before broadcast, so
        // broadcast is never given.
        while (next < broadcast && (next == network || !free(uint32_t(next))))
            ++next;
        // Out of room: the addresses given so far are returned with complete left false.
        if (next >= broadcast)
            return series;
        series.addresses.push_back(Text(uint32_t(next)));
        ++next;
    }
    // Reached only when every camera got an address; an empty own gives a complete, empty series.
    series.complete = true;
    return series;
}

AddressSeries NextUnusedAddresses(const std::u16string& start, const std::u16string& mask,
                                  const std::vector<std::u16string>& own,
                                  const std::vector<std::u16string>& taken, const AddressProber& probe)
{
    // Without a prober the plain series is the answer, and notChecked stays empty.
    if (!probe)
        return NextFreeAddresses(start, mask, own, taken);
    std::vector<std::u16string> skipped = taken;
    std::map<uint32_t, AddressUse> asked;
    // Cameras with no address of their own stand for the spare addresses asked along.
    std::vector<std::u16string> ownAndSpare = own;
    ownAndSpare.resize(own.size() + own.size() / 8 + 4, u"0.0.0.0");
    for (;;) {
        // Each round recomputes the series with every address skipped so far, so a camera whose
        // address was found in use moves on.
        AddressSeries series = NextFreeAddresses(start, mask, ownAndSpare, skipped);
        std::vector<std::u16string> fresh;
        for (const std::u16string& address : series.addresses) {
            // Only addresses never asked go to the prober, so none is asked twice.
            if (!asked.count(Number(address)))
                fresh.push_back(address);
        }
        // Enough when the first own.size() addresses have all been asked; the spares need not be.
        const bool enough =
            std::all_of(series.addresses.begin(),
                        series.addresses.begin() + std::min(series.addresses.size(), own.size()),
                        [&](const std::u16string& a) { return asked.count(Number(a)) > 0; });
        // An empty fresh means every address in the series was already asked, so another round
        // would change nothing.
        if (enough || fresh.empty()) {
            // Completeness is judged against the real cameras, and the spares are cut off.
            series.complete = series.addresses.size() >= own.size();
            series.addresses.resize(std::min(series.addresses.size(), own.size()));
            for (const std::u16string& address : series.addresses) {
                if (asked[Number(address)] == AddressUse::NotChecked)
                    series.notChecked.push_back(address);
            }
            return series;
        }
        const std::vector<AddressUseResult> uses = probe(fresh);
        for (size_t i = 0; i < fresh.size(); ++i) {
            // A prober that returns fewer results than asked leaves the rest NotChecked.
            const AddressUse use = i < uses.size() ? uses[i].use : AddressUse::NotChecked;
            asked[Number(fresh[i])] = use;
            // A camera may keep its own address; any other holder keeps it from the series.
            const bool own = std::find(ownAndSpare.begin(), ownAndSpare.end(), fresh[i]) != ownAndSpare.end();
            // Free and NotChecked addresses stay in the series; NotChecked ones are reported at
            // the end.
            if (use == AddressUse::OtherDevice || use == AddressUse::ThisPc ||
                (use == AddressUse::Camera && !own))
                skipped.push_back(fresh[i]);
        }
    }
}
