// SPDX-License-Identifier: Apache-2.0
#include "device/SettingsConfirmation.h"

#include "device/CDeviceManager.h"
#include "device/NetworkText.h"

namespace {

// What the camera receives for an address text: the encoder parses it the same way.
std::u16string AddressValue(const std::u16string& text)
{
    // Both sides go through the same parse and format, so two spellings of one address compare
    // equal.
    return FormatAddress(ParseAddress(text));
}

std::u16string DhcpText(AddressSource dhcp)
{
    return dhcp == AddressSource::Dhcp ? u"on" : u"off";
}

} // namespace

std::vector<SettingDifference> CompareNetworkSettings(const CameraInfo& applied, const CameraInfo& found)
{
    std::vector<SettingDifference> differences;
    // When DHCP was applied, the camera's addresses are not compared at all.
    if (applied.dhcp != AddressSource::Dhcp) {
        const std::pair<NetworkSetting, std::u16string CameraInfo::*> addresses[] = {
            {NetworkSetting::Address, &CameraInfo::ip},      {NetworkSetting::Mask, &CameraInfo::mask},
            {NetworkSetting::Gateway, &CameraInfo::gateway}, {NetworkSetting::Dns1, &CameraInfo::dns1},
            {NetworkSetting::Dns2, &CameraInfo::dns2},
        };
        for (const auto& [setting, member] : addresses) {
            const std::u16string want = AddressValue(applied.*member);
            const std::u16string have = AddressValue(found.*member);
            if (want != have)
                differences.push_back({setting, want, have});
        }
    }
    // DHCP is compared as on or off only; every value other than Dhcp counts as off.
    if ((applied.dhcp == AddressSource::Dhcp) != (found.dhcp == AddressSource::Dhcp))
        differences.push_back({NetworkSetting::Dhcp, DhcpText(applied.dhcp), DhcpText(found.dhcp)});
    // The name is compared exactly, character for character.
    if (applied.name != found.name)
        differences.push_back({NetworkSetting::Name, applied.name, found.name});
    return differences;
}

SettingsConfirmation ConfirmNetworkSettings(CDeviceManager& manager, const CameraInfo& applied)
{
    SettingsConfirmation result;
    const MacBytes mac = ParseMac(applied.macText);
    // The search is over the manager's current list of found cameras, and only the first record
    // with the MAC is decoded and compared.
    const std::vector<TemplateCameraRecord> cameras = manager.Cameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i].Mac() != mac)
            continue;
        CameraInfo found;
        manager.DecodeDiscovery(static_cast<int>(i), found);
        result.differences = CompareNetworkSettings(applied, found);
        result.outcome =
            result.differences.empty() ? SettingsConfirmation::Confirmed : SettingsConfirmation::Differs;
        return result;
    }
    // When no found camera has the MAC, the result comes back as constructed, with no differences.
    return result;
}

std::u16string_view SettingName(NetworkSetting setting)
{
    static constexpr std::u16string_view names[] = {u"address", u"mask", u"gateway", u"DNS 1",
                                                    u"DNS 2",   u"DHCP", u"name"};
    // The array is indexed by the enum's value, so its names must follow the order of
    // NetworkSetting's values.
    return names[static_cast<size_t>(setting)];
}

std::u16string DescribeDifferences(const std::vector<SettingDifference>& differences)
{
    std::u16string text;
    for (const SettingDifference& d : differences) {
        if (!text.empty())
            text += u", ";
        text +=
            std::u16string(SettingName(d.setting)) + u" '" + d.found + u"' instead of '" + d.applied + u"'";
    }
    return text;
}
