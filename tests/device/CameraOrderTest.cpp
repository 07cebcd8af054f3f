// SPDX-License-Identifier: Apache-2.0
#include "device/CameraOrder.h"

#include <gtest/gtest.h>

namespace {

// Two cameras a and b, by address and MAC, and whether a must sort first.
struct OrderCase
{
    const char* what;
    std::u16string ipA, macA, ipB, macB;
    bool aFirst;
};

const OrderCase kCases[] = {
    {"addresses as numbers, not text", u"10.0.0.9", u"02:00:00:00:00:09", u"10.0.0.10", u"02:00:00:00:00:01",
     true},
    {"every octet counts", u"10.0.1.2", u"02:00:00:00:00:01", u"10.0.0.200", u"02:00:00:00:00:02", false},
    {"no address last", u"", u"02:00:00:00:00:01", u"223.255.255.254", u"02:00:00:00:00:02", false},
    {"0.0.0.0 is no address", u"0.0.0.0", u"02:00:00:00:00:01", u"10.0.0.1", u"02:00:00:00:00:02", false},
    {"an unreadable address is none", u"10.0.0.x", u"02:00:00:00:00:01", u"10.0.0.1", u"02:00:00:00:00:02",
     false},
    {"one address: by MAC", u"10.0.0.5", u"02:00:00:00:00:0b", u"10.0.0.5", u"02:00:00:00:00:0A", false},
    {"MAC separators and case do not matter", u"10.0.0.5", u"02-00-00-00-00-0A", u"10.0.0.5",
     u"02.00.00.00.00.0b", true},
    {"both without address: by MAC", u"", u"02:00:00:00:00:02", u"0.0.0.0", u"02:00:00:00:00:01", false},
};

TEST(CameraOrderTest, ByAddressNumberThenMac)
{
    for (const OrderCase& c : kCases) {
        const CameraOrderKey a = MakeCameraOrderKey(c.ipA, c.macA);
        const CameraOrderKey b = MakeCameraOrderKey(c.ipB, c.macB);
        // Checking both directions makes a tie, where neither comes first, fail one of the two
        // expectations.
        EXPECT_EQ(ComesBefore(a, b), c.aFirst) << c.what;
        EXPECT_EQ(ComesBefore(b, a), !c.aFirst) << c.what;
    }
}

TEST(CameraOrderTest, SortingDoesNotDependOnTheOrderOfArrival)
{
    auto camera = [](std::u16string ip, std::u16string mac) {
        CameraInfo c;
        // Only ipCopy and macText are filled: the sort is expected to read just these two.
        c.ipCopy = std::move(ip);
        c.macText = std::move(mac);
        return c;
    };
    const std::vector<CameraInfo> arrived = {
        camera(u"10.0.0.10", u"02.00.00.00.00.01"),  camera(u"0.0.0.0", u"02.00.00.00.00.02"),
        camera(u"10.0.0.9", u"02.00.00.00.00.04"),   camera(u"10.0.0.9", u"02.00.00.00.00.03"),
        camera(u"10.0.0.100", u"02.00.00.00.00.05"),
    };
    const std::vector<std::u16string> expected = {u"02.00.00.00.00.03", u"02.00.00.00.00.04",
                                                  u"02.00.00.00.00.01", u"02.00.00.00.00.05",
                                                  u"02.00.00.00.00.02"};
    std::vector<CameraInfo> forward = arrived;
    std::vector<CameraInfo> backward(arrived.rbegin(), arrived.rend());
    // The reversed input must give the same order, so equal addresses are ordered by MAC and not
    // by arrival.
    for (std::vector<CameraInfo>* cameras : {&forward, &backward}) {
        SortCameras(*cameras);
        std::vector<std::u16string> macs;
        for (const CameraInfo& c : *cameras)
            macs.push_back(c.macText);
        EXPECT_EQ(macs, expected);
    }
}

} // namespace
