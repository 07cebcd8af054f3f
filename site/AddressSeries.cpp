// SPDX-License-Identifier: Apache-2.0
#include "site/AddressSeries.h"

#include "device/NetworkText.h"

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
    std::unordered_multiset<uint32_t> held;
    for (const std::u16string& address : taken)
        held.insert(Number(address));
    AddressSeries series;
    uint64_t next = Number(start);
    for (const std::u16string& current : own) {
        const uint32_t mine = Number(current);
        // The series only goes forward, so no address is given twice. Held by someone else: by
        // another camera, or by this camera and another.
        auto free = [&](uint32_t n) {
            const size_t holders = held.count(n);
            return holders == 0 || (n == mine && holders == 1);
        };
        while (next < broadcast && (next == network || !free(uint32_t(next))))
            ++next;
        if (next >= broadcast)
            return series;
        series.addresses.push_back(Text(uint32_t(next)));
        ++next;
    }
    series.complete = true;
    return series;
}
