// SPDX-License-Identifier: Apache-2.0
// The exact bytes of SetBasic and SetWLan requests written from the field tables, with the flags
// on and off. The expected bytes were captured from the code as it stood while the flags were
// still plain ints; a change in how the flags are kept must not change a single byte.
#include "device/NetworkFields.h"
#include "device/WirelessFields.h"
#include "engine/TemplateEngine.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Fixed network settings; only the dhcp number varies between the SetBasic cases.
CameraInfo Camera(int32_t dhcp)
{
    CameraInfo camera;
    camera.name = u"Back door";
    camera.ip = u"198.19.3.4";
    camera.mask = u"255.255.0.0";
    camera.gateway = u"198.19.0.1";
    camera.dns1 = u"198.19.0.2";
    camera.dns2 = u"198.19.0.3";
    camera.webPort = 8080;
    camera.dnsSpec = 2;
    // dhcp is passed as a raw number through FromWire, so 2, which is none of the flag's values,
    // can be tried as well as 1 and 0.
    camera.dhcp = FromWire<AddressSource>(dhcp);
    return camera;
}

WirelessSettings Wireless(int32_t adHoc)
{
    WirelessSettings w;
    // adHoc is passed as a raw number through FromWire in the same way; the cases use 1, 0 and 3.
    w.adHoc = FromWire<WirelessMode>(adHoc);
    w.ssid = u"Warehouse";
    w.channel = 6;
    w.encryption = 1;
    w.authentication = 2;
    w.wepKeyLength = 1;
    w.wepKeyFormat = 1;
    w.wepDefaultKey = 2;
    w.txRate = 0x2B;
    // Only slot 2 holds a key, 26 characters long; the passphrase is empty.
    w.wepKeys = {u"", u"", u"0123456789abcdef0123456789", u""};
    w.passphrase = u"";
    w.wirelessEnable = u"1";
    return w;
}

// Expected encoded bodies as lowercase hex, two digits per byte, as Hex produces them. They are
// compared whole, so any shifted or changed byte fails.
constexpr const char* kSetBasicDhcpOn =
    "4261636b20646f6f72000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000c6130304901fffff0000c61300010002c6130002c613000301";
constexpr const char* kSetBasicStatic =
    "4261636b20646f6f72000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000c6130304901fffff0000c61300010002c6130002c613000300";
constexpr const char* kSetBasicDhcpTwo =
    "4261636b20646f6f72000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000c6130304901fffff0000c61300010002c6130002c613000302";
constexpr const char* kSetWLanAdHoc =
    "57617265686f757365000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000303132333435363738"
    "396162636465663031323334353637383900000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000001061112212b0000000000000000000000000000000000000000000000000000";
constexpr const char* kSetWLanInfrastructure =
    "57617265686f757365000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000303132333435363738"
    "396162636465663031323334353637383900000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000001061012212b0000000000000000000000000000000000000000000000000000";
constexpr const char* kSetWLanModeThree =
    "57617265686f757365000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000303132333435363738"
    "396162636465663031323334353637383900000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000001061312212b0000000000000000000000000000000000000000000000000000";

// One request to encode: the template to load, what to write into its fields, and the bytes
// expected.
struct WireCase
{
    const char* name;
    const char* templateName;
    std::function<void(TemplateEngine&)> write;
    const char* expectedHex;
};

// Failure output names the case by its name field, which the instance names use as well.
void PrintTo(const WireCase& c, std::ostream* out)
{
    *out << c.name;
}

// digits has room for two hex digits and the terminator; %02x pads, so 0x0a becomes 0a and a zero
// byte 00.
std::string Hex(std::span<const uint8_t> bytes)
{
    std::string text;
    char digits[3];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// Parameterised by WireCase; all the work is in the single test below.
class WireBytesTest : public testing::TestWithParam<WireCase>
{
};

// The template is loaded, cleared, reset and parsed in the same order as in the field tests, so
// write starts from a fresh table.
TEST_P(WireBytesTest, RequestBodyIsUnchanged)
{
    auto engine = std::make_unique<TemplateEngine>();
    ASSERT_TRUE(engine->LoadTemplateFile(QUILLANE_TEMPLATE_DIR, GetParam().templateName));
    engine->ClearFields();
    engine->ResetFields();
    engine->ParseTemplate(u"\r\n");
    // write fills the fields from the case's settings after parsing and before EncodeRequest.
    GetParam().write(*engine);
    engine->EncodeRequest();
    // EncodedBody holds only the body, without the datagram header, so the expected strings have
    // no header bytes.
    EXPECT_EQ(Hex(engine->EncodedBody()), GetParam().expectedHex);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WireBytesTest,
    testing::Values(
        WireCase{"SetBasicDhcpOn", "SetBasic_temp",
                 [](TemplateEngine& e) { WriteNetworkFields(e, Camera(1), NetworkFieldScope::SetBasic); },
                 kSetBasicDhcpOn},
        WireCase{"SetBasicStatic", "SetBasic_temp",
                 [](TemplateEngine& e) { WriteNetworkFields(e, Camera(0), NetworkFieldScope::SetBasic); },
                 kSetBasicStatic},
        // A number that is none of the flag's values goes back out as it came.
        WireCase{"SetBasicDhcpTwo", "SetBasic_temp",
                 [](TemplateEngine& e) { WriteNetworkFields(e, Camera(2), NetworkFieldScope::SetBasic); },
                 kSetBasicDhcpTwo},
        WireCase{"SetWLanAdHoc", "SetWLan_temp",
                 [](TemplateEngine& e) { WriteWirelessFields(e, Wireless(1)); }, kSetWLanAdHoc},
        WireCase{"SetWLanInfrastructure", "SetWLan_temp",
                 [](TemplateEngine& e) { WriteWirelessFields(e, Wireless(0)); }, kSetWLanInfrastructure},
        WireCase{"SetWLanModeThree", "SetWLan_temp",
                 [](TemplateEngine& e) { WriteWirelessFields(e, Wireless(3)); }, kSetWLanModeThree}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
