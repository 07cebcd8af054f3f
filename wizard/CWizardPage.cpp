// SPDX-License-Identifier: Apache-2.0
#include "wizard/CWizardPage.h"

#include "device/OperationContext.h"
#include "device/SkinMessages.h"
#include "skin/BuildSkinPage.h"
#include "skin/CPicButton.h"
#include "skin/ControlCommandEvent.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/BusyIndicator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace {

// Where the busy indicator goes when the skin does not say: the button row's free middle.
const QRect kBusyPlace(140, 430, 330, 34);

} // namespace

CWizardPage::CWizardPage(QWidget* mainWindow, const SkinPageTable& skinPage)
    : CPicDialog(mainWindow), m_skinPage(skinPage)
{
    // The section comes from the page's skin table and is set here, before Create reads the skin
    // with it.
    setPageSection(QStringView(skinPage.section).toString());
}

// Order matters: the skin section must be loaded before the background and the table's controls
// are built from it. This base always succeeds; derived pages run it first and add their own
// checks.
bool CWizardPage::Create(const std::filesystem::path& programFolder)
{
    m_programFolder = programFolder;
    setSkin(programFolder, pageSection());
    LoadBackground();
    BuildSkinPage(*this, m_skinPage);
    return true;
}

// Only Exit and Back are turned into wizard commands here; any other id is ignored.
void CWizardPage::OnCommand(int id, int)
{
    if (id == kExit)
        post(WIZ_EXIT);
    else if (id == kBack)
        post(WIZ_BACK);
}

CWizardPage::LeaveWhileRunning CWizardPage::askToLeaveWhileRunning()
{
    // Yes stops the operation at once; No, or a box closed any other way, stays. This base never
    // offers to wait for the operation to finish.
    return ShowMessage(SkinMessage::kStopAndLeave, MessageBox::YesNo | MessageBox::IconQuestion) ==
                   MessageBox::IdYes
               ? LeaveWhileRunning::StopNow
               : LeaveWhileRunning::Stay;
}

void CWizardPage::post(int command)
{
    // The command is posted, not sent, so the parent switches pages only after the current handler
    // has returned.
    PostWizardCommand(parentWidget(), command);
}

CPicButton* CWizardPage::picButton(int id) const
{
    return qobject_cast<CPicButton*>(FindControl(id));
}

QLineEdit* CWizardPage::edit(int id) const
{
    return qobject_cast<QLineEdit*>(FindControl(id));
}

void CWizardPage::enableButton(int id, bool enabled)
{
    // Picture buttons keep their own disabled flag and must be redrawn to show it. An id that is
    // not a CPicButton is ignored.
    if (CPicButton* button = picButton(id)) {
        button->setDisabledFlag(!enabled);
        button->Redraw();
    }
}

void CWizardPage::enableControl(int id, bool enabled)
{
    if (QWidget* control = FindControl(id))
        control->setEnabled(enabled);
}

void CWizardPage::setText(int id, const QString& text)
{
    if (QLineEdit* field = edit(id))
        field->setText(text);
}

QString CWizardPage::text(int id) const
{
    const QLineEdit* field = edit(id);
    // A missing control, or one that is not a line edit, reads as an empty string.
    return field ? field->text() : QString();
}

void CWizardPage::setChecked(int id, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(FindControl(id)))
        button->setChecked(checked);
}

bool CWizardPage::isChecked(int id) const
{
    const auto* button = qobject_cast<QAbstractButton*>(FindControl(id));
    return button && button->isChecked();
}

QComboBox* CWizardPage::list(int id) const
{
    return qobject_cast<QComboBox*>(FindControl(id));
}

void CWizardPage::fillList(int id, const WirelessOptionList& entries)
{
    QComboBox* box = list(id);
    if (!box)
        return;
    // Blocking keeps the clear and the adds from emitting change signals to the page. Each item
    // carries its type as data, which selectType and selectedType look up.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const WirelessOption& entry : entries)
        box->addItem(QString::fromStdU16String(entry.text), entry.type);
}

bool CWizardPage::selectType(int id, int32_t type)
{
    QComboBox* box = list(id);
    if (!box)
        return false;
    const QSignalBlocker quiet(box);
    // For a type not in the list, findData gives -1, so the list shows no choice and the call
    // returns false.
    box->setCurrentIndex(box->findData(type));
    return box->currentIndex() >= 0;
}

std::optional<int32_t> CWizardPage::selectedType(int id) const
{
    const QComboBox* box = list(id);
    if (!box || box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}

void CWizardPage::setPageFontOn(std::initializer_list<int> ids)
{
    // Without a linked font, controls keep the skin's own font.
    if (!m_links.pageFont)
        return;
    for (int id : ids) {
        if (QWidget* control = FindControl(id))
            control->setFont(*m_links.pageFont);
    }
}

void CWizardPage::ReportFailure(OperationResult code, int32_t detail)
{
    switch (code) {
    case OperationResult::kFailed:
        // The detail picks a message counted from kDetailBase; for example, detail 3 shows message
        // kDetailBase + 3.
        ShowMessage(SkinMessage::kDetailBase + detail, MessageBox::IconWarning);
        return;
    case OperationResult::kRefusedOther:
        ShowMessage(SkinMessage::kRequestRefused, MessageBox::IconWarning);
        return;
    case OperationResult::kRefused:
        ShowMessage(SkinMessage::kSignInRefused, MessageBox::IconWarning);
        return;
    case OperationResult::kTemplateMissing:
        ShowMessage(SkinMessage::kTemplateMissing, MessageBox::IconWarning);
        return;
    case OperationResult::kTooLong:
        ShowMessage(SkinMessage::kValueTooLong, MessageBox::IconWarning);
        return;
    default:
        // Any other result gets a fixed text that shows its result number.
        MessageBox::show(this,
                         QStringLiteral("Some error occured, error number is %1\nPlease try it again or "
                                        "contact your vendor.")
                             .arg(static_cast<unsigned>(ResultNumber(code))),
                         MessageBox::IconWarning);
    }
}

bool CWizardPage::runOperation(OperationRunner::Sequence sequence, OperationRunner::Done done)
{
    // Pages linked without a runner can run no operation; callers get false and can do the work
    // otherwise.
    if (!m_links.runner)
        return false;
    const bool started = m_links.runner->run(
        this, std::move(sequence), [this, done = std::move(done)](OperationResult code, int32_t detail) {
            // The page leaves its busy state before the page's own handler runs, so that handler
            // finds its controls enabled again and can start another operation.
            setBusy(false);
            done(code, detail);
        });
    if (started)
        setBusy(true);
    return started;
}

void CWizardPage::runAwayFromWindow(std::function<void()> work, std::function<void()> then)
{
    // The work always counts as a success, so then runs whatever the work did.
    const bool started = runOperation(
        [work](OperationContext&) {
            work();
            return OperationResult::kSuccess;
        },
        [then](OperationResult, int32_t) { then(); });
    // Without a runner, or when the runner does not start, both parts run here, in order, on the
    // caller's thread.
    if (!started) {
        work();
        then();
    }
}

bool CWizardPage::event(QEvent* event)
{
    // While busy, control commands other than Exit are swallowed: returning true marks them
    // handled.
    if (m_busy && event->type() == ControlCommandEvent::kType &&
        static_cast<const ControlCommandEvent*>(event)->id() != kExit)
        return true;
    return CPicDialog::event(event);
}

void CWizardPage::setBusy(bool busy)
{
    // A repeated call with the same value does nothing, so controls are never disabled twice or
    // re-enabled early.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        startBusy();
    else
        endBusy();
}

void CWizardPage::startBusy()
{
    std::vector<QWidget*> toDisable;
    for (const auto& item : controls()) {
        QWidget* control = item->control.get();
        // Labels stay as they are; Exit stays the way out.
        if (!control || item->id == kExit || item->kind == ControlKind::PicText)
            continue;
        const auto* button = qobject_cast<CPicButton*>(control);
        // Only controls enabled now are collected, so endBusy re-enables just these and leaves
        // controls the page disabled itself as they were.
        if (button ? !button->disabledFlag() : control->isEnabled())
            toDisable.push_back(control);
    }
    // The indicator must exist and be placed before the focus can move onto it.
    placeBusyIndicator();
    m_busyIndicator->start();
    // Disabling the control that has the focus would send the focus down the Tab chain, through
    // every control still to be disabled, to Exit. It waits on the indicator instead, which says
    // what the page waits for, and goes back when the operation ends.
    QWidget* focused = focusWidget();
    const auto holds = [focused](const QWidget* control) {
        return control == focused || control->isAncestorOf(focused);
    };
    if (focused && std::any_of(toDisable.begin(), toDisable.end(), holds)) {
        m_focusBeforeBusy = focused;
        m_busyIndicator->setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* control : toDisable) {
        if (auto* button = qobject_cast<CPicButton*>(control)) {
            button->setDisabledFlag(true);
            button->Redraw();
        } else {
            control->setEnabled(false);
        }
        // Kept as QPointer, so a control deleted during the operation is skipped in endBusy.
        m_disabledWhileBusy.emplace_back(control);
    }
}

void CWizardPage::endBusy()
{
    for (const QPointer<QWidget>& control : m_disabledWhileBusy) {
        if (auto* button = qobject_cast<CPicButton*>(control.data())) {
            button->setDisabledFlag(false);
            button->Redraw();
        } else if (control) {
            control->setEnabled(true);
        }
    }
    m_disabledWhileBusy.clear();
    // The remembered focus is cleared even when there is no indicator, so it never carries over to
    // the next operation.
    const QPointer<QWidget> before = std::exchange(m_focusBeforeBusy, nullptr);
    if (!m_busyIndicator)
        return;
    // Only a focus still waiting on the indicator goes back: one the person moved (to Exit)
    // stays. Hiding the indicator with the focus on it would send the focus down the Tab chain.
    if (focusWidget() == m_busyIndicator) {
        // A remembered control that is gone, disabled or hidden gives way to the page's first
        // control.
        if (before && before->isEnabled() && !before->isHidden())
            before->setFocus(Qt::OtherFocusReason);
        else
            FocusFirstControl();
    }
    // Stopped only after the focus has left it.
    m_busyIndicator->stop();
}

void CWizardPage::placeBusyIndicator()
{
    if (!m_busyIndicator)
        m_busyIndicator = new BusyIndicator(this);
    const QString common = QStringLiteral("Main.Busy");
    auto number = [&](const char* key, int fallback) {
        // Each part of the place comes from Main.Busy, or from kBusyPlace when the skin has no
        // such key; for example, a missing "y" gives 430.
        return readNumber(common, QLatin1String(key), QString::number(fallback));
    };
    m_busyIndicator->setGeometry(number("x", kBusyPlace.x()), number("y", kBusyPlace.y()),
                                 number("w", kBusyPlace.width()), number("h", kBusyPlace.height()));
    m_busyIndicator->setColors(
        QColor(readText(common, QStringLiteral("arcColor"), QStringLiteral("#2563eb"))),
        QColor(readText(common, QStringLiteral("textColor"), QStringLiteral("#5e6b7b"))));
    // A page may say what it waits for; otherwise the common words.
    const QString text =
        readText(common, QStringLiteral("text"), QStringLiteral("Waiting for the camera..."));
    // The page's busy_text wins over Main.Busy's text, which wins over the built-in words.
    m_busyIndicator->setText(readText(pageSection(), QStringLiteral("busy_text"), text));
    if (m_links.pageFont)
        m_busyIndicator->setFont(*m_links.pageFont);
}

void CWizardPage::ReportWriteFailure(OperationResult code, int32_t detail)
{
    // A write whose answer never came may still have been taken, so it gets its own message rather
    // than the detail message ReportFailure would show.
    if (code == OperationResult::kFailed && detail == ErrorDetail::kNoAnswer) {
        ShowMessage(SkinMessage::kWriteUnconfirmed, MessageBox::IconWarning);
        return;
    }
    ReportFailure(code, detail);
}
