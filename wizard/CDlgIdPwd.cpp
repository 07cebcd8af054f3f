// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgIdPwd.h"

#include "device/CDeviceManager.h"
#include "device/LoginSequence.h"
#include "device/OperationSteps.h"
#include "device/SkinMessages.h"
#include "device/WizardState.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"

#include <QLineEdit>
#include <tuple>
#include <utility>

namespace {

// Wraps a UTF-16 state string for a Qt field.
QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

CDlgIdPwd::CDlgIdPwd(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage) {}

// The change-ID box is disabled here once. ShowTicks only sets its tick and the fields that depend
// on it, never the box itself.
bool CDlgIdPwd::Create(const std::filesystem::path& programFolder)
{
    if (!CWizardPage::Create(programFolder))
        return false;
    // No camera that the wizard can choose accepts a new ID.
    if (QWidget* box = FindControl(kChangeIdBox))
        box->setEnabled(false);
    return true;
}

void CDlgIdPwd::OnInitPage()
{
    // Passes this page's template folder to the primary manager before any operation runs.
    if (m_links.primary)
        m_links.primary->SetTemplateFolder(templateFolder());
    const WizardState& state = *m_links.state;
    // Each edit control with the state string it shows. The ID confirmation field is not filled.
    const std::pair<int, const std::u16string*> fills[] = {
        {kAdminId, &state.adminId},
        {kAdminPassword, &state.adminPassword},
        {kNewId, &state.newId},
        {kNewPassword, &state.newPassword},
        {kConfirmPassword, &state.confirmPassword},
    };
    for (const auto& [id, value] : fills) {
        if (QLineEdit* field = edit(id))
            field->setText(qs(*value));
    }
    // Applies the page font to the edit fields.
    setPageFontOn({kAdminId, kAdminPassword, kNewId, kNewPassword, kConfirmPassword});

    ShowTicks();
}

void CDlgIdPwd::ShowTicks()
{
    const WizardState& state = *m_links.state;
    // Any non-zero flag counts as ticked, and the fields the box unlocks are enabled or disabled
    // with it.
    setChecked(kChangeIdBox, state.changeId != 0);
    enableControl(kNewId, state.changeId != 0);
    enableControl(kConfirmId, state.changeId != 0);
    setChecked(kChangePasswordBox, state.changePassword != 0);
    enableControl(kNewPassword, state.changePassword != 0);
    enableControl(kConfirmPassword, state.changePassword != 0);
}

void CDlgIdPwd::OnChangeId()
{
    WizardState& state = *m_links.state;
    // Toggles between 0 and 1; any non-zero value becomes 0.
    state.changeId = state.changeId == 0 ? 1 : 0;
    ShowTicks();
}

void CDlgIdPwd::OnChangePassword()
{
    WizardState& state = *m_links.state;
    state.changePassword = state.changePassword == 0 ? 1 : 0;
    ShowTicks();
}

void CDlgIdPwd::OnNext()
{
    // Without state or a primary manager, Next does nothing.
    if (!m_links.state || !m_links.primary)
        return;
    WizardState& state = *m_links.state;
    const std::u16string adminId = text(kAdminId).toStdU16String();
    const std::u16string adminPassword = text(kAdminPassword).toStdU16String();
    const std::u16string newId = text(kNewId).toStdU16String();
    const std::u16string newPassword = text(kNewPassword).toStdU16String();
    const std::u16string confirmPassword = text(kConfirmPassword).toStdU16String();

    // A refused new password: the field to mend gets the focus, the message says why.
    auto refuse = [this](int field, int message) {
        if (QWidget* control = FindControl(field))
            control->setFocus();
        ShowMessage(message, MessageBox::IconWarning);
    };
    // The checks run only when the flag is exactly 1, and the first failure stops them. For
    // example, new "abc" with confirmation "abd" focuses the confirmation field with
    // kPasswordsDiffer.
    if (state.changePassword == 1) {
        if (newPassword.empty())
            // The box stays ticked for the next camera while the fields do not: an empty new
            // password would otherwise lock that camera with no password at all.
            return refuse(kNewPassword, SkinMessage::kPasswordEmpty);
        if (newPassword != confirmPassword)
            return refuse(kConfirmPassword, SkinMessage::kPasswordsDiffer);
        if (newPassword == adminPassword)
            return refuse(kNewPassword, SkinMessage::kPasswordUnchanged);
        if (!FitsSignIn(newPassword))
            // The camera would store it, but no sign-in could carry it whole.
            return refuse(kNewPassword, SkinMessage::kPasswordTooLong);
    }
    // Stored before the login and whether or not a password change is ticked.
    state.newId = newId;
    state.newPassword = newPassword;

    // The operations sign in with the state's credentials; they stay there only when the camera
    // accepts them.
    auto previous = std::make_pair(state.adminId, state.adminPassword);
    state.adminId = adminId;
    state.adminPassword = adminPassword;
    // Login signs in with the credentials just stored in the state. The callback decides whether
    // they stay.
    runOperation(
        Login, [this, previous = std::move(previous), confirmPassword](OperationResult code, int32_t detail) {
            WizardState& state = *m_links.state;
            m_errorDetail = detail;
            // On failure the previous credentials return, the failure is reported, and the page
            // stays.
            if (code != OperationResult::kSuccess) {
                std::tie(state.adminId, state.adminPassword) = previous;
                ReportFailure(code, m_errorDetail);
                return;
            }
            // The confirmation is stored, and the wizard moves on, only after a successful
            // sign-in.
            state.confirmPassword = confirmPassword;
            post(WIZ_NEXT);
        });
}

void CDlgIdPwd::OnCommand(int id, int code)
{
    // Ticking either box goes through the state, and ShowTicks redraws from it.
    switch (id) {
    case kNext:
        OnNext();
        break;
    case kChangeIdBox:
        OnChangeId();
        break;
    case kChangePasswordBox:
        OnChangePassword();
        break;
    default:
        CWizardPage::OnCommand(id, code);
        break;
    }
}
