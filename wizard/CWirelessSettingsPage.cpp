// SPDX-License-Identifier: Apache-2.0
#include "wizard/CWirelessSettingsPage.h"

#include "device/SkinMessages.h"
#include "device/WirelessOptions.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"

void CWirelessSettingsPage::startEditing()
{
    // The working copy starts from the state's settings. Each radio pair is set on both buttons,
    // and any mode other than Infrastructure shows as ad hoc.
    m_edit = m_links.state->wireless;
    setChecked(kOn, wirelessOn());
    setChecked(kOff, !wirelessOn());
    setChecked(kInfrastructure, m_edit.adHoc == WirelessMode::Infrastructure);
    setChecked(kAdHoc, m_edit.adHoc != WirelessMode::Infrastructure);
    setText(kSsid, QString::fromStdU16String(m_edit.ssid));
}

bool CWirelessSettingsPage::wirelessOn() const
{
    return WirelessOn(m_edit.wirelessEnable);
}

void CWirelessSettingsPage::OnWireless(bool on)
{
    // On/off is kept as the text "1" or "0" in the working copy, which wirelessOn reads back
    // through WirelessOn. The page's own updateEnabling then follows the new choice.
    m_edit.wirelessEnable = on ? u"1" : u"0";
    setChecked(kOn, on);
    setChecked(kOff, !on);
    updateEnabling();
}

bool CWirelessSettingsPage::ssidAccepted()
{
    // A nonzero CheckSsid result means the camera would refuse the name. With wireless off, every
    // SSID passes here.
    if (!wirelessOn() || CheckSsid(text(kSsid).toStdU16String()) == 0)
        return true;
    if (QWidget* field = FindControl(kSsid))
        field->setFocus();
    ShowMessage(SkinMessage::kBadSsid, MessageBox::IconWarning);
    return false;
}

void CWirelessSettingsPage::takeSsid()
{
    std::u16string ssid = text(kSsid).toStdU16String();
    if (CheckSsid(ssid) != 0) {
        // The field is cleared as well, so that what shows stays the same as m_edit.ssid.
        ssid.clear();
        setText(kSsid, QString());
    }
    m_edit.ssid = ssid;
}

void CWirelessSettingsPage::finish()
{
    // The whole working copy goes to the state at once, including choices made on other controls
    // of the page.
    m_links.state->wireless = m_edit;
    post(WIZ_NEXT);
}

void CWirelessSettingsPage::OnCommand(int id, int code)
{
    switch (id) {
    case kOn:
    case kOff:
        OnWireless(id == kOn);
        break;
    case kInfrastructure:
    case kAdHoc:
        OnMode(id == kAdHoc);
        break;
    default:
        // Ids not handled here go to the base, which turns Exit and Back into posted commands.
        CWizardPage::OnCommand(id, code);
        break;
    }
}
