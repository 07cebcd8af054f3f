// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgWirelessKey.h"

#include "device/SkinMessages.h"
#include "device/WirelessOptions.h"
#include "device/WizardState.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"

#include <QLineEdit>

namespace {

// The index is the default-key value from 0 to 3. It picks the field to focus and check, and
// orders the copying of all four keys.
constexpr int kKeys[] = {CDlgWirelessKey::kKey1, CDlgWirelessKey::kKey2, CDlgWirelessKey::kKey3,
                         CDlgWirelessKey::kKey4};

} // namespace

CDlgWirelessKey::CDlgWirelessKey(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage) {}

void CDlgWirelessKey::OnInitPage()
{
    const WirelessSettings& w = m_links.state->wireless;
    // Each list pairs its control ID with the options the camera's caps allow and the stored
    // choice. When the stored choice is not offered, the first option is selected.
    const std::pair<int, std::pair<WirelessOptionList, int32_t>> lists[] = {
        {kKeyLength, {KeyLengths(w.wepKeyLengthCaps), w.wepKeyLength}},
        {kKeyFormat, {KeyFormats(w.wepKeyFormatCaps), w.wepKeyFormat}},
        {kDefaultKey, {DefaultKeys(w.wepDefaultKeyCaps), w.wepDefaultKey}},
    };
    for (const auto& [id, entries] : lists) {
        fillList(id, entries.first);
        if (!selectType(id, entries.second))
            selectType(id, entries.first.front().type);
    }
    // All four key fields and the passphrase are filled whatever the encryption, so switching back
    // to a key type shows what was kept.
    for (size_t i = 0; i < std::size(kKeys); ++i)
        setText(kKeys[i], QString::fromStdU16String(w.wepKeys[i]));
    setText(kPassphrase, QString::fromStdU16String(w.passphrase));

    // WEP controls are enabled only with wireless on and WEP encryption, and the passphrase only
    // with passphrase encryption. At most one group is usable.
    const bool on = WirelessOn(w.wirelessEnable);
    for (int id : {kKeyLength, kKeyFormat, kDefaultKey, kKey1, kKey2, kKey3, kKey4})
        enableControl(id, on && KeyOf(w.encryption) == WirelessKey::WepKey);
    enableControl(kPassphrase, on && KeyOf(w.encryption) == WirelessKey::Passphrase);
    setPageFontOn({kKeyLength, kKeyFormat, kDefaultKey, kKey1, kKey2, kKey3, kKey4, kPassphrase});
}

// A missing control is skipped. Only line edits get their text selected, so typing replaces the
// old key.
void CDlgWirelessKey::focusWithTextSelected(int id)
{
    QWidget* control = FindControl(id);
    if (!control)
        return;
    control->setFocus();
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->selectAll();
}

void CDlgWirelessKey::OnDefaultKey()
{
    // A default key outside 0 to 3 moves no focus.
    const int32_t key = selectedType(kDefaultKey).value_or(0);
    if (key >= 0 && key < 4)
        focusWithTextSelected(kKeys[key]);
}

bool CDlgWirelessKey::checkWep()
{
    // Missing selections fall back to 64 bits, ASCII and key 0.
    const int32_t length = selectedType(kKeyLength).value_or(WepKeyLength::kBits64);
    const int32_t format = selectedType(kKeyFormat).value_or(WepKeyFormat::kAscii);
    const int32_t defaultKey = selectedType(kDefaultKey).value_or(0);
    // Only the default key is checked. For example, default key 1 checks the KEY2 field, and an
    // index outside 0 to 3 checks KEY1.
    const int keyId = defaultKey >= 0 && defaultKey < 4 ? kKeys[defaultKey] : kKey1;
    const int message = CheckWepKey(length, format, text(keyId).toStdU16String());
    // On refusal nothing is written to the state.
    if (message != 0) {
        // A 256-bit key is refused whatever is typed: the length is what must change.
        focusWithTextSelected(message == SkinMessage::kWepKey256 ? kKeyLength : keyId);
        ShowMessage(message, MessageBox::IconWarning);
        return false;
    }
    // Once the default key passes, all four fields are stored as typed, including those that were
    // never checked.
    WirelessSettings& w = m_links.state->wireless;
    w.wepDefaultKey = defaultKey;
    w.wepKeyLength = length;
    w.wepKeyFormat = format;
    for (size_t i = 0; i < std::size(kKeys); ++i)
        w.wepKeys[i] = text(kKeys[i]).toStdU16String();
    return true;
}

bool CDlgWirelessKey::checkPassphrase()
{
    const std::u16string passphrase = text(kPassphrase).toStdU16String();
    // The passphrase is stored only when CheckPassphrase returns 0; otherwise the field is focused
    // with its text selected.
    if (const int message = CheckPassphrase(passphrase)) {
        focusWithTextSelected(kPassphrase);
        ShowMessage(message, MessageBox::IconWarning);
        return false;
    }
    m_links.state->wireless.passphrase = passphrase;
    return true;
}

void CDlgWirelessKey::OnNext()
{
    const WirelessSettings& w = m_links.state->wireless;
    // With wireless off the keys are neither checked nor kept.
    if (WirelessOn(w.wirelessEnable)) {
        if (KeyOf(w.encryption) == WirelessKey::WepKey && !checkWep())
            return;
        if (KeyOf(w.encryption) == WirelessKey::Passphrase && !checkPassphrase())
            return;
    }
    // WIZ_NEXT is posted only when the key in use passes, when no key is needed, or when wireless
    // is off.
    post(WIZ_NEXT);
}

void CDlgWirelessKey::OnCommand(int id, int code)
{
    // Changing the default key focuses its field, Next runs the checks, and the rest goes to
    // CWizardPage.
    switch (id) {
    case kDefaultKey:
        OnDefaultKey();
        break;
    case kNext:
        OnNext();
        break;
    default:
        CWizardPage::OnCommand(id, code);
        break;
    }
}
