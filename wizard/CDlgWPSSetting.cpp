// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgWPSSetting.h"

#include "device/CDeviceManager.h"
#include "device/DeviceOperations.h"
#include "device/SkinMessages.h"
#include "device/WizardState.h"
#include "device/WpsPin.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/Clipboard.h"

#include <QLineEdit>
#include <QProgressBar>

namespace {

// These controls are visible only when the page is entered from the list (WpsEntry::FromList);
// otherwise they are hidden.
constexpr int kCredentialControls[] = {CDlgWPSSetting::kAdminId, CDlgWPSSetting::kAdminPassword,
                                       CDlgWPSSetting::kAdminIdLabel, CDlgWPSSetting::kAdminPasswordLabel};
// The push-button view and the PIN view below are toggled together by showView, so at most one
// view is visible at a time.
constexpr int kPushButtonView[] = {CDlgWPSSetting::kStartPushButton, CDlgWPSSetting::kPushButtonNote1,
                                   CDlgWPSSetting::kPushButtonNote2, CDlgWPSSetting::kPushButtonNote3,
                                   CDlgWPSSetting::kPushButtonNote4, CDlgWPSSetting::kPushButtonNote5,
                                   CDlgWPSSetting::kPushButtonNote6};
constexpr int kPinView[] = {CDlgWPSSetting::kPinEdit,  CDlgWPSSetting::kNewPin,   CDlgWPSSetting::kCopyPin,
                            CDlgWPSSetting::kStartPin, CDlgWPSSetting::kPinNote1, CDlgWPSSetting::kPinNote2,
                            CDlgWPSSetting::kPinNote3, CDlgWPSSetting::kPinNote4, CDlgWPSSetting::kPinNote5};
// What a join disables; Exit, Back and Next stay, and ask first.
constexpr int kInputs[] = {CDlgWPSSetting::kAdminId,          CDlgWPSSetting::kAdminPassword,
                           CDlgWPSSetting::kPushButtonMethod, CDlgWPSSetting::kPinMethod,
                           CDlgWPSSetting::kStartPushButton,  CDlgWPSSetting::kStartPin,
                           CDlgWPSSetting::kNewPin,           CDlgWPSSetting::kCopyPin};

} // namespace

CDlgWPSSetting::CDlgWPSSetting(QWidget* mainWindow, WpsEntry entry)
    : CWizardPage(mainWindow, kSkinPage), m_entry(entry)
{
    // After a failed join, the inputs stay disabled until this single-shot pause fires
    // restoreControls. Its length is set in OnInitPage from the WPS timing.
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &CDlgWPSSetting::restoreControls);
}

CDlgWPSSetting::~CDlgWPSSetting()
{
    if (m_join)
        m_join->stop();
}

void CDlgWPSSetting::OnInitPage()
{
    if (m_links.primary)
        m_links.primary->SetTemplateFolder(templateFolder());
    // The join performs each of its steps through runStep, so its polls go through the main
    // window's runner.
    m_join = new WpsJoin([this](WpsJoin::Step step,
                                WpsJoin::StepDone done) { return runStep(std::move(step), std::move(done)); },
                         m_links.wpsTiming, this);
    connect(m_join, &WpsJoin::progress, this, [this](int position) {
        if (auto* bar = qobject_cast<QProgressBar*>(FindControl(kProgress)))
            bar->setValue(position);
    });
    connect(m_join, &WpsJoin::finished, this, &CDlgWPSSetting::joinFinished);
    m_pause.setInterval(static_cast<int>(m_links.wpsTiming.pauseAfterFailure.count()));

    for (int id : kCredentialControls) {
        if (QWidget* control = FindControl(id))
            control->setVisible(m_entry == WpsEntry::FromList);
    }
    const WizardState& state = *m_links.state;
    setText(kAdminId, QString::fromStdU16String(state.adminId));
    setText(kAdminPassword, QString::fromStdU16String(state.adminPassword));
    if (QLineEdit* pinEdit = edit(kPinEdit))
        pinEdit->setReadOnly(true); // the camera gets the PIN the page made, never a typed one
    if (auto* bar = qobject_cast<QProgressBar*>(FindControl(kProgress))) {
        bar->setRange(0, WpsJoin::kProgressSteps);
        // A page entered again after a successful join shows a full bar.
        bar->setValue(m_result == kJoined ? WpsJoin::kProgressSteps : 0);
    }
    setPageFontOn({kAdminId, kAdminPassword, kPinEdit, kPushButtonMethod, kPinMethod});
    // Entered again after a join, the summary already holds what the camera learned.
    m_joinedSettingsRead = m_result == kJoined;
    // Every entry starts on the push-button view, and chooseMethod makes a fresh PIN.
    chooseMethod(WpsMethod::PushButton);
}

void CDlgWPSSetting::chooseMethod(WpsMethod method)
{
    const bool pin = method == WpsMethod::Pin;
    setChecked(kPushButtonMethod, !pin);
    setChecked(kPinMethod, pin);
    // A new PIN is made on every method switch, not only when the PIN view is chosen.
    makePin();
    if (pin)
        setText(kPinEdit, m_pin);
    showView(pin);
    // The method is recorded in the state now, because startJoin reads it from there rather than
    // from the radios.
    m_links.state->wpsMethod = method;
}

void CDlgWPSSetting::showView(bool pinView)
{
    for (int id : kPushButtonView) {
        if (QWidget* control = FindControl(id))
            control->setVisible(!pinView);
    }
    for (int id : kPinView) {
        if (QWidget* control = FindControl(id))
            control->setVisible(pinView);
    }
}

void CDlgWPSSetting::makePin()
{
    m_pin = QString::fromStdU16String(GenerateWpsPin());
}

void CDlgWPSSetting::startJoin()
{
    // A start is ignored while a join runs, or when there is no state or primary device to talk
    // to.
    if (isJoining() || !m_links.state || !m_links.primary)
        return;
    WizardState& state = *m_links.state;
    // Read before anything is sent: from the list these are the only credentials there are.
    if (m_entry == WpsEntry::FromList) {
        state.adminId = text(kAdminId).toStdU16String();
        state.adminPassword = text(kAdminPassword).toStdU16String();
    }
    WpsValues wps;
    wps.mode = state.wpsMethod;
    wps.pin = m_pin.toStdU16String();
    m_pause.stop();
    // Inputs stay disabled from here until a failure restores them, or until the pause after an
    // unsuccessful join ends.
    setInputsEnabled(false);
    m_phase = Phase::Starting;
    runStep([wps, entry = m_entry](
                OperationContext& context) mutable { return StartWpsJoin(context, wps, entry); },
            [this](OperationResult code, int32_t detail) { joinStarted(code, detail); });
}

void CDlgWPSSetting::joinStarted(OperationResult code, int32_t errorDetail)
{
    m_phase = Phase::Idle;
    if (code != OperationResult::kSuccess) {
        restoreControls();
        ReportFailure(code, errorDetail);
        return;
    }
    // From here, pressing Next without a finished join offers a retry instead of starting afresh.
    m_result = kNotJoined;
    m_phase = Phase::Polling;
    m_join->start();
}

void CDlgWPSSetting::joinFinished(bool success, bool, OperationResult, int32_t)
{
    m_phase = Phase::Idle;
    update();
    // On failure the controls are not restored at once; m_pause restores them when it fires.
    if (!success) {
        ShowMessage(SkinMessage::kWpsNotJoined, MessageBox::IconWarning);
        m_pause.start();
        return;
    }
    ShowMessage(SkinMessage::kWpsJoined, MessageBox::IconInformation);
    m_result = kJoined;
    readJoinedSettingsThenNext();
}

void CDlgWPSSetting::readJoinedSettingsThenNext()
{
    // From the list there is no wireless summary to protect, and a page that has already read the
    // settings needs no second read.
    if (m_entry == WpsEntry::FromList || m_joinedSettingsRead) {
        post(WIZ_NEXT);
        return;
    }
    // The summary that follows applies the state's wireless settings: stale ones would undo the
    // join, so the page goes on only with what the camera now holds.
    const bool reading = runOperation(GetWLan, [this](OperationResult code, int32_t detail) {
        m_phase = Phase::Idle;
        if (code != OperationResult::kSuccess) {
            restoreControls();
            ReportFailure(code, detail);
            return;
        }
        m_joinedSettingsRead = true;
        post(WIZ_NEXT);
    });
    // runOperation reports whether the read started; if it did not, the phase returns to Idle and
    // nothing is posted.
    m_phase = reading ? Phase::ReadingJoined : Phase::Idle;
}

void CDlgWPSSetting::restoreControls()
{
    setInputsEnabled(true);
    // The view is taken again from the PIN radio, which chooseMethod keeps in step with the state.
    showView(isChecked(kPinMethod));
}

void CDlgWPSSetting::setInputsEnabled(bool enabled)
{
    for (int id : kInputs) {
        // The two start buttons are enabled as buttons, and every other input as a plain control.
        if (id == kStartPushButton || id == kStartPin)
            enableButton(id, enabled);
        else
            enableControl(id, enabled);
    }
}

void CDlgWPSSetting::leave(int command)
{
    if (!isJoining()) {
        post(command);
        return;
    }
    OperationRunner* runner = m_links.runner;
    // Nothing that comes in may change the page while the question is open.
    m_join->hold(true);
    if (runner)
        runner->hold(true);
    const int answer =
        ShowMessage(SkinMessage::kWpsStillRunning, MessageBox::YesNo | MessageBox::IconQuestion);
    // The join is released as soon as the question is answered. After a Yes, it has already been
    // held through the question and is stopped next.
    m_join->hold(false);
    // A No keeps the join running and the page where it is.
    if (answer == MessageBox::IdYes) {
        m_join->stop();
        m_phase = Phase::Idle;
        // The main window switches no page under a running step: leave once it has ended.
        if (runner)
            runner->stopThen(this, [this, command] { post(command); });
        else
            post(command);
    }
    // The runner is released only after stopThen has been registered, so the step it holds ends
    // before the page leaves.
    if (runner)
        runner->hold(false);
}

void CDlgWPSSetting::OnNext()
{
    if (isJoining()) {
        leave(WIZ_NEXT);
        return;
    }
    // With no join ever started, Next starts one. After an unsuccessful join, the person may retry
    // or go on without a join. After a successful join, the settings are read and the wizard moves
    // on.
    switch (m_result) {
    case kNeverStarted:
        startJoin();
        return;
    case kNotJoined:
        if (ShowMessage(SkinMessage::kWpsRetry, MessageBox::RetryCancel | MessageBox::IconQuestion) ==
            MessageBox::IdRetry)
            startJoin();
        else
            post(WIZ_NEXT);
        return;
    default:
        readJoinedSettingsThenNext();
        return;
    }
}

// The polls run on the main window's worker without making the page busy: Exit, Back and Next
// stay usable, and ask first.
bool CDlgWPSSetting::runStep(WpsJoin::Step step, WpsJoin::StepDone done)
{
    // This returns false when there is no runner or the runner refuses the step, so the join
    // learns that the step never ran.
    return m_links.runner && m_links.runner->run(this, std::move(step), std::move(done));
}

void CDlgWPSSetting::OnCommand(int id, int code)
{
    switch (id) {
    case kExit:
        leave(WIZ_EXIT);
        break;
    case kBack:
        leave(WIZ_BACK);
        break;
    case kNext:
        OnNext();
        break;
    case kPushButtonMethod:
        chooseMethod(WpsMethod::PushButton);
        break;
    case kPinMethod:
        chooseMethod(WpsMethod::Pin);
        break;
    case kStartPushButton:
    case kStartPin:
        startJoin();
        break;
    case kNewPin:
        makePin();
        setText(kPinEdit, m_pin);
        break;
    case kCopyPin:
        Clipboard::setText(text(kPinEdit));
        break;
    default:
        CWizardPage::OnCommand(id, code);
        break;
    }
}

QWidget* CDlgWPSSetting::primaryControl() const
{
    for (int id : {kStartPushButton, kStartPin}) {
        // The start button of whichever view is showing becomes the primary control. If neither is
        // visible, the base page decides.
        if (QWidget* start = FindControl(id); start && !start->isHidden())
            return start;
    }
    return CWizardPage::primaryControl();
}
