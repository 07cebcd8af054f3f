// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgWirelessFinishNew.h"

#include "device/ApplySequence.h"
#include "device/WirelessOptions.h"
#include "device/WizardState.h"

CDlgWirelessFinishNew::CDlgWirelessFinishNew(QWidget* mainWindow) : CSummaryPage(mainWindow, kSkinPage) {}

void CDlgWirelessFinishNew::OnInitPage()
{
    // The account and address fields are filled first, and the wireless fields follow from the
    // shared state.
    fillAccountAndAddresses(QStringLiteral("Auto"));
    const WirelessSettings& w = m_links.state->wireless;
    setText(kWireless, WirelessOn(w.wirelessEnable) ? QStringLiteral("Enable") : QStringLiteral("Disable"));
    setText(kSsid, QString::fromStdU16String(w.ssid));
    // Only a mode other than infrastructure shows the stored channel; infrastructure shows Auto.
    setText(kChannel,
            w.adHoc != WirelessMode::Infrastructure ? QString::number(w.channel) : QStringLiteral("Auto"));
    setText(kAuthentication, QString::fromStdU16String(AuthenticationName(w.authentication)));
    setText(kEncryption, QString::fromStdU16String(EncryptionName(w.encryption)));
    std::u16string key;
    // For WEP, the default key's slot is shown only when its index is 0 to 3; for example, 2 shows
    // wepKeys[2], while -1 leaves the field empty. The passphrase is shown for passphrase
    // encryption; with no key in use the field stays empty.
    if (KeyOf(w.encryption) == WirelessKey::WepKey && w.wepDefaultKey >= 0 && w.wepDefaultKey < 4)
        key = w.wepKeys[w.wepDefaultKey];
    else if (KeyOf(w.encryption) == WirelessKey::Passphrase)
        key = w.passphrase;
    setText(kKey, QString::fromStdU16String(key));
    // This runs after every setText, once all fields are filled.
    finishFields();
}

void CDlgWirelessFinishNew::OnCommand(int id, int code)
{
    // Next applies the wireless settings through runApply. Back and the other commands go to
    // CSummaryPage.
    if (id == kNext)
        runApply(ApplyWireless);
    else
        CSummaryPage::OnCommand(id, code);
}
