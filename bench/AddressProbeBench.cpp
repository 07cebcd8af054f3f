// SPDX-License-Identifier: Apache-2.0
// Times the address probe from the namespace it runs in (address_probe_bench.sh builds one):
// one ARP round trip to a host that answers, then COUNT candidates from START checked at once
// with the product's wait.
//   quillane_address_probe_bench HOST START COUNT
#include "platform/Utf8.h"
#include "site/AddressProbe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillane_address_probe_bench HOST START COUNT\n");
        return 2;
    }
    const std::vector<LocalSubnet> subnets = ThisPcSubnets();

    // The host answers ARP: polling every millisecond, the probe ends as its answer lands.
    AddressProbeSettings single;
    single.subnets = subnets;
    single.pollEvery = std::chrono::milliseconds(1);
    auto started = Clock::now();
    const AddressUseResult host = ProbeAddresses({FromUtf8(argv[1])}, single).at(0);
    const double arp = Ms(Clock::now() - started);

    const Ipv4Bytes start = ParseAddress(FromUtf8(argv[2]));
    const int count = std::atoi(argv[3]);
    std::vector<std::u16string> candidates;
    uint32_t n =
        (uint32_t{start[0]} << 24) | (uint32_t{start[1]} << 16) | (uint32_t{start[2]} << 8) | start[3];
    for (int i = 0; i < count; ++i, ++n)
        candidates.push_back(
            FormatAddress({uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}));
    AddressProbeSettings product;
    product.subnets = subnets;
    started = Clock::now();
    const std::vector<AddressUseResult> uses = ProbeAddresses(candidates, product);
    const double all = Ms(Clock::now() - started);
    int inUse = 0;
    int free = 0;
    for (const AddressUseResult& use : uses) {
        inUse += use.use == AddressUse::OtherDevice;
        free += use.use == AddressUse::Free;
    }
    std::printf("one ARP round trip (%s, %s): %.1f ms\n", argv[1],
                host.use == AddressUse::OtherDevice ? "answered" : "no answer", arp);
    std::printf("%d candidates checked at once: %.0f ms (target 1500 ms): %d in use, %d free, %d other\n",
                count, all, inUse, free, count - inUse - free);
    return 0;
}
