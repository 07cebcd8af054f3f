// SPDX-License-Identifier: Apache-2.0
#include "wizard/CSummaryPage.h"

#include "device/CDeviceManager.h"
#include "device/OperationContext.h"
#include "device/WizardState.h"
#include "skin/ControlItem.h"
#include "skin/WizardCommand.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// A value set smaller than this would be hard to read; its tip shows it instead.
constexpr int kSmallestPixelSize = 11;
// What QLineEdit keeps free on either side of its text.
constexpr int kLineEditTextMargin = 2;

// The width a line edit has for its text.
int TextRoom(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field) - field.textMargins();
    // One pixel more for the cursor that a field keeps room for at the text's end, one for the
    // last glyph's overhang.
    return contents.width() - 2 * kLineEditTextMargin - 2;
}

// The fields cannot be scrolled (they are disabled): a value too long for its field, such as a
// 26-digit WEP key, is set in smaller type so that it shows whole.
void FitText(QLineEdit& field)
{
    QFont font = field.font();
    if (font.pixelSize() <= 0)
        return;
    const int room = TextRoom(field);
    while (font.pixelSize() > kSmallestPixelSize && QFontMetrics(font).horizontalAdvance(field.text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    field.setFont(font);
}

} // namespace

bool CSummaryPage::Create(const std::filesystem::path& programFolder)
{
    if (!CWizardPage::Create(programFolder))
        return false;
    // The page only shows what will be applied, but the values must stay easy to read: disabled
    // fields keep the normal text colour instead of the faint grey of a control that does not count.
    for (const auto& item : controls()) {
        if (item->kind != ControlKind::Edit)
            continue;
        QWidget* field = item->control.get();
        QPalette palette = field->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        field->setPalette(palette);
        field->setEnabled(false);
    }
    return true;
}

void CSummaryPage::fillAccountAndAddresses(const QString& dhcpText)
{
    if (m_links.primary)
        m_links.primary->SetTemplateFolder(templateFolder());
    const WizardState& state = *m_links.state;
    const CameraInfo& camera = state.camera;
    const bool dhcp = camera.dhcp == AddressSource::Dhcp;
    const std::pair<int, const std::u16string*> addresses[] = {
        {kIp, &camera.ip},     {kMask, &camera.mask}, {kGateway, &camera.gateway},
        {kDns1, &camera.dns1}, {kDns2, &camera.dns2},
    };
    for (const auto& [id, value] : addresses)
        setText(id, dhcp ? dhcpText : QString::fromStdU16String(*value));
    setText(kAdminId, QString::fromStdU16String(state.adminId));
    setText(kAdminPassword, QString::fromStdU16String(state.changePassword == 1 ? state.confirmPassword
                                                                                : state.adminPassword));
}

void CSummaryPage::finishFields()
{
    for (const auto& item : controls()) {
        if (item->kind == ControlKind::Edit || item->kind == ControlKind::PicText)
            setPageFontOn({item->id});
        // A long key would otherwise show only its end; the tip shows all of it.
        if (auto* field = qobject_cast<QLineEdit*>(item->control.get())) {
            if (field->echoMode() == QLineEdit::Normal)
                FitText(*field);
            field->setCursorPosition(0);
            if (field->echoMode() == QLineEdit::Normal)
                field->setToolTip(field->text());
        }
    }
}

void CSummaryPage::runApply(OperationResult (*apply)(OperationContext&))
{
    if (!m_links.state || !m_links.primary)
        return;
    runOperation(apply, [this](OperationResult code, int32_t detail) {
        m_errorDetail = detail;
        WizardState& state = *m_links.state;
        // A write whose answer was lost may have been taken: the camera list that follows finds
        // out, as it does after every apply, instead of a message that leaves the person guessing.
        const bool unconfirmed = code == OperationResult::kFailed && detail == ErrorDetail::kNoAnswer &&
                                 state.applyUnconfirmed.writes;
        if (code != OperationResult::kSuccess && !unconfirmed) {
            ReportWriteFailure(code, m_errorDetail);
            return;
        }
        state.lastApplied = AppliedSettings{state.camera, state.wireless, state.applyUnconfirmed};
        post(WIZ_NEXT);
    });
}
