// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgWireless.h"

#include "device/ModelRules.h"
#include "device/WirelessOptions.h"

#include <utility>

namespace {

// The WEP authentication radios and the authentication each stands for.
constexpr std::pair<int, Authentication::Code> kRadios[] = {
    {CDlgWireless::kOpen, Authentication::kOpen},
    {CDlgWireless::kShared, Authentication::kShared},
    {CDlgWireless::kBoth, Authentication::kBoth},
};

} // namespace

// The base page is built from kSkinPage, which lists the common buttons and wireless fields along
// with this page's security controls and WEP radios.
CDlgWireless::CDlgWireless(QWidget* mainWindow) : CWirelessSettingsPage(mainWindow, kSkinPage) {}

// The order matters: fillSecurity selects a mode, takeSecurity turns that selection into m_edit's
// encryption and authentication, and applySecurityRule needs both to set the radios.
void CDlgWireless::OnInitPage()
{
    startEditing();
    // The camera's authentication seeds the remembered WEP choice, so leaving WEP and coming back
    // restores it.
    m_wepAuthentication = m_edit.authentication;
    // When the stored channel is not in the list, the first allowed channel is selected.
    fillList(kChannel, Channels(m_edit.channelRange, true));
    if (!selectType(kChannel, m_edit.channel))
        selectType(kChannel, AllowedChannels(m_edit.channelRange).front());
    fillSecurity();
    takeSecurity();
    applySecurityRule();
    setPageFontOn({kSsid, kChannel, kSecurity, kOn, kOff, kInfrastructure, kAdHoc, kOpen, kShared, kBoth});
}

// This is true only in a mode other than infrastructure on a model that IsK7ZModel accepts;
// SecurityRule receives it as its third argument.
bool CDlgWireless::k7zAdHoc() const
{
    return m_edit.adHoc != WirelessMode::Infrastructure && IsK7ZModel(m_links.state->camera.model);
}

// The security list for the mode, showing the chosen encryption where the list has it.
void CDlgWireless::fillSecurity()
{
    // The list depends on whether the mode is infrastructure. When the current encryption's mode
    // is not listed, kNone is selected.
    fillList(kSecurity, SecurityModes(m_edit.encryptionCaps, m_edit.authenticationCaps,
                                      m_edit.adHoc == WirelessMode::Infrastructure));
    if (!selectType(kSecurity, SecurityModeOf(m_edit.encryption)))
        selectType(kSecurity, SecurityMode::kNone);
}

// The chosen security mode's encryption, and its authentication (WEP keeps the last one).
void CDlgWireless::takeSecurity()
{
    // With nothing selected, kNone is assumed. WEP takes back m_wepAuthentication, so WEP with
    // Shared, then WPA, then WEP again gives Shared. No encryption gives Open, and any other
    // encryption gives kWpaWpa2.
    const int32_t mode = selectedType(kSecurity).value_or(SecurityMode::kNone);
    m_edit.encryption = SecurityModeEncryption(mode);
    if (m_edit.encryption == Encryption::kWep)
        m_edit.authentication = m_wepAuthentication;
    else
        m_edit.authentication =
            m_edit.encryption == Encryption::kNone ? Authentication::kOpen : Authentication::kWpaWpa2;
}

void CDlgWireless::applySecurityRule()
{
    // SecurityRule may replace the authentication. Its result is written back, and under WEP it
    // also becomes the remembered choice.
    const AuthenticationRadios radios = SecurityRule(m_edit.encryption, m_edit.authentication, k7zAdHoc());
    m_edit.authentication = radios.authentication;
    if (m_edit.encryption == Encryption::kWep)
        m_wepAuthentication = radios.authentication;
    m_authenticationEnabled = radios.enabled;
    // A radio is checked only where its authentication equals the rule's.
    for (const auto& [id, authentication] : kRadios)
        setChecked(id, radios.authentication == authentication);
    // This runs after m_authenticationEnabled is set, because the radios' enabling reads it.
    updateEnabling();
}

void CDlgWireless::updateEnabling()
{
    // Channel is enabled only outside infrastructure mode. The WEP radios need wireless on and the
    // rule's enabled flag.
    const bool on = wirelessOn();
    for (int id : std::initializer_list<int>{kSsid, kSecurity, kInfrastructure, kAdHoc})
        enableControl(id, on);
    enableControl(kChannel, on && m_edit.adHoc != WirelessMode::Infrastructure);
    for (int id : std::initializer_list<int>{kOpen, kShared, kBoth})
        enableControl(id, on && m_authenticationEnabled);
}

void CDlgWireless::OnMode(bool adHoc)
{
    // The mode is stored before fillSecurity, because the security list is built from it.
    m_edit.adHoc = adHoc ? WirelessMode::AdHoc : WirelessMode::Infrastructure;
    setChecked(kInfrastructure, !adHoc);
    setChecked(kAdHoc, adHoc);
    // Ad hoc networks have no WPA: a WPA choice falls back to the first entry.
    fillSecurity();
    takeSecurity();
    applySecurityRule();
}

void CDlgWireless::OnAuthentication(int32_t authentication)
{
    // A click is ignored outside WEP or while the rule disables the radios. An accepted choice
    // still passes through SecurityRule, which may override it.
    if (m_edit.encryption != Encryption::kWep || !m_authenticationEnabled)
        return;
    m_wepAuthentication = authentication;
    m_edit.authentication = authentication;
    applySecurityRule();
}

void CDlgWireless::OnSecurity()
{
    takeSecurity();
    applySecurityRule();
}

void CDlgWireless::OnNext()
{
    // A refused SSID leaves m_edit untouched.
    if (!ssidAccepted())
        return;
    takeSsid();
    // If nothing is selected, the stored channel is kept.
    m_edit.channel = selectedType(kChannel).value_or(m_edit.channel);
    // takeSecurity runs again so the list's current selection is what finish keeps.
    takeSecurity();
    finish();
}

void CDlgWireless::OnCommand(int id, int code)
{
    // Each WEP radio ID is matched against kRadios to find its authentication. IDs not handled
    // here go to the base page.
    switch (id) {
    case kOpen:
    case kShared:
    case kBoth:
        for (const auto& [radio, authentication] : kRadios) {
            if (radio == id)
                OnAuthentication(authentication);
        }
        break;
    case kSecurity:
        OnSecurity();
        break;
    case kNext:
        OnNext();
        break;
    default:
        CWirelessSettingsPage::OnCommand(id, code);
        break;
    }
}
