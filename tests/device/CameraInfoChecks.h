// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <string>

// Compares every field of a decoded camera and names each one that differs, not only the first.
inline testing::AssertionResult SameCameraInfo(const CameraInfo& actual, const CameraInfo& expected)
{
    std::string differences;
    auto compare = [&differences](const char* field, const auto& got, const auto& want) {
        if (got != want)
            differences += (differences.empty() ? "" : "; ") + std::string(field) + " " +
                           testing::PrintToString(got) + " instead of " + testing::PrintToString(want);
    };
    auto text = [&compare](const char* field, const std::u16string& got, const std::u16string& want) {
        compare(field, ToUtf8(got), ToUtf8(want));
    };
    text("model", actual.model, expected.model);
    text("name", actual.name, expected.name);
    text("macText", actual.macText, expected.macText);
    text("ip", actual.ip, expected.ip);
    text("ipCopy", actual.ipCopy, expected.ipCopy);
    text("mask", actual.mask, expected.mask);
    text("gateway", actual.gateway, expected.gateway);
    text("dns1", actual.dns1, expected.dns1);
    text("dns2", actual.dns2, expected.dns2);
    text("prodType", actual.prodType, expected.prodType);
    text("prodHwSpec", actual.prodHwSpec, expected.prodHwSpec);
    compare("dhcp", static_cast<int>(actual.dhcp), static_cast<int>(expected.dhcp));
    compare("webPort", actual.webPort, expected.webPort);
    compare("reserved", actual.reserved, expected.reserved);
    compare("dnsSpec", actual.dnsSpec, expected.dnsSpec);
    compare("hasWireless", actual.hasWireless, expected.hasWireless);
    compare("adapterEntry", actual.adapterEntry, expected.adapterEntry);
    if (differences.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences;
}

// "Back door", a wireless camera with every network field set: the decoding tests lay its search
// reply out by hand, the search tests have the simulator play it. Selected at 198.19.3.4.
inline CameraInfo BackDoorCamera(int32_t adapterEntry)
{
    CameraInfo c;
    c.model = u"QC-220W";
    c.name = u"Back door";
    c.macText = u"0a.1b.2c.3d.4e.5f";
    c.ip = c.ipCopy = u"198.19.3.4";
    c.mask = u"255.255.0.0";
    c.gateway = u"198.19.0.1";
    c.dns1 = u"198.19.0.2";
    c.dns2 = u"198.19.0.3";
    c.dhcp = AddressSource::Dhcp;
    c.webPort = 8080;
    c.reserved = 7;
    c.dnsSpec = 2;
    c.prodType = u"QC220W-EU";
    c.prodHwSpec = u"10000000000000000000000000000001";
    c.hasWireless = 1;
    c.adapterEntry = adapterEntry;
    return c;
}
