// SPDX-License-Identifier: Apache-2.0
#include "device/WirelessComparison.h"

namespace {

// A text setting is compared exactly; when secret is set, its values stay out of the description.
struct TextSetting
{
    std::u16string_view name;
    std::u16string WirelessSettings::*member;
    bool secret;
};

struct NumberSetting
{
    std::u16string_view name;
    WireAccess<WirelessSettings> member;
    // A nonzero bits is a mask applied to both sides before comparing: with 0xF, an ad hoc value
    // of 0x13 that was written and a held 0x03 count as equal. A zero bits compares the whole
    // number.
    int32_t bits; // how much of the number travels
};

constexpr TextSetting kTexts[] = {
    {u"SSID", &WirelessSettings::ssid, false},
    {u"wireless on", &WirelessSettings::wirelessEnable, false},
    {u"passphrase", &WirelessSettings::passphrase, true},
};

constexpr NumberSetting kNumbers[] = {
    {u"channel", Wire<&WirelessSettings::channel>(), 0},
    {u"ad hoc", Wire<&WirelessSettings::adHoc>(), 0xF},
    {u"encryption", Wire<&WirelessSettings::encryption>(), 0xF},
    {u"authentication", Wire<&WirelessSettings::authentication>(), 0xF},
    {u"key length", Wire<&WirelessSettings::wepKeyLength>(), 0xF},
    {u"key format", Wire<&WirelessSettings::wepKeyFormat>(), 0xF},
    {u"default key", Wire<&WirelessSettings::wepDefaultKey>(), 0xF},
    {u"transmit rate", Wire<&WirelessSettings::txRate>(), 0xFF},
};

constexpr std::u16string_view kWepKeyNames[] = {u"WEP key 1", u"WEP key 2", u"WEP key 3", u"WEP key 4"};

std::u16string NumberText(int32_t n)
{
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

} // namespace

// Differences come in a fixed order: the texts, then the four WEP keys, then the numbers. The key
// loop uses the size of written to index held and kWepKeyNames.
std::vector<WirelessDifference> CompareWirelessSettings(const WirelessSettings& written,
                                                        const WirelessSettings& held)
{
    std::vector<WirelessDifference> differences;
    for (const TextSetting& s : kTexts) {
        if (written.*s.member != held.*s.member)
            differences.push_back({s.name, written.*s.member, held.*s.member, s.secret});
    }
    for (size_t i = 0; i < written.wepKeys.size(); ++i) {
        // Every WEP key difference is marked secret, whatever the key's text.
        if (written.wepKeys[i] != held.wepKeys[i])
            differences.push_back({kWepKeyNames[i], written.wepKeys[i], held.wepKeys[i], true});
    }
    for (const NumberSetting& s : kNumbers) {
        // Only the bits that travel are compared and reported, so a channel of 6 against 11 gives
        // "6" and "11", and a masked value is reported as its masked decimal.
        const int32_t want = s.bits ? s.member.get(written) & s.bits : s.member.get(written);
        const int32_t have = s.bits ? s.member.get(held) & s.bits : s.member.get(held);
        if (want != have)
            differences.push_back({s.name, NumberText(want), NumberText(have), false});
    }
    return differences;
}

// Joins the entries with ", " and gives empty text for an empty list. A secret entry reads like
// "passphrase not as written"; any other shows the held value first, as in "SSID 'a' instead of
// 'b'".
std::u16string DescribeWirelessDifferences(const std::vector<WirelessDifference>& differences)
{
    std::u16string text;
    for (const WirelessDifference& d : differences) {
        if (!text.empty())
            text += u", ";
        text +=
            std::u16string(d.setting) + (d.secret ? std::u16string(u" not as written")
                                                  : u" '" + d.held + u"' instead of '" + d.written + u"'");
    }
    return text;
}
