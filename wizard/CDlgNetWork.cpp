// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgNetWork.h"

#include "device/AddressChecks.h"
#include "device/WizardState.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/AddressInUse.h"

#include <QLineEdit>
#include <memory>

namespace {

using C = CDlgNetWork;
// The order here (IP, mask, gateway, DNS 1, DNS 2) is relied on in two places: fillAddressEdits
// pairs it with its values array, and OnNext indexes it with the failed field from
// CheckStaticAddress. Reordering either list would fill or focus the wrong edit.
constexpr int kAddressEdits[] = {C::kIp, C::kMask, C::kGateway, C::kDns1, C::kDns2};
constexpr int kAddressLabels[] = {C::kIpLabel, C::kMaskLabel, C::kGatewayLabel, C::kDns1Label, C::kDns2Label};

} // namespace

CDlgNetWork::CDlgNetWork(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage) {}

void CDlgNetWork::OnInitPage()
{
    // The stored address source decides which radio is checked. Under DHCP the edits are disabled
    // and shown empty; under a static address they show the stored values.
    const bool dhcp = m_links.state->camera.dhcp == AddressSource::Dhcp;
    setChecked(kDhcpOn, dhcp);
    setChecked(kDhcpOff, !dhcp);
    enableAddressEdits(!dhcp);
    fillAddressEdits(dhcp);
    setPageFontOn({kIp, kMask, kGateway, kDns1, kDns2, kDhcpOn, kDhcpOff, kIpLabel, kMaskLabel, kGatewayLabel,
                   kDns1Label, kDns2Label});
}

void CDlgNetWork::enableAddressEdits(bool enabled)
{
    // The labels too, so that nothing suggests the fields count under DHCP.
    for (int id : kAddressEdits)
        enableControl(id, enabled);
    for (int id : kAddressLabels)
        enableControl(id, enabled);
}

// Passing true blanks every edit. Passing false shows the address fields stored in the wizard
// state. An edit the skin does not build is skipped.
void CDlgNetWork::fillAddressEdits(bool empty)
{
    const CameraInfo& camera = m_links.state->camera;
    const std::u16string* values[] = {&camera.ip, &camera.mask, &camera.gateway, &camera.dns1, &camera.dns2};
    // Index i pairs values[i] with kAddressEdits[i], so both lists must keep the same order.
    for (size_t i = 0; i < std::size(kAddressEdits); ++i) {
        if (QLineEdit* field = edit(kAddressEdits[i]))
            field->setText(empty ? QString() : QString::fromStdU16String(*values[i]));
    }
}

void CDlgNetWork::enableFlowButtons(bool enabled)
{
    for (int id : {kExit, kBack, kNext})
        enableButton(id, enabled);
}

void CDlgNetWork::OnDhcp()
{
    // Only the controls change here. The wizard state keeps its address source until OnNext stores
    // the choice.
    setChecked(kDhcpOn, true);
    setChecked(kDhcpOff, false);
    enableAddressEdits(false);
    fillAddressEdits(true);
}

void CDlgNetWork::OnStatic()
{
    setChecked(kDhcpOff, true);
    setChecked(kDhcpOn, false);
    enableAddressEdits(true);
    // Switching back to static reloads the stored values, so anything typed before DHCP was chosen
    // is lost.
    fillAddressEdits(false);
    // The person chose to type an address: the cursor waits in its field.
    if (QLineEdit* field = edit(kIp)) {
        field->setFocus();
        field->selectAll();
    }
}

void CDlgNetWork::OnNext()
{
    CameraInfo& camera = m_links.state->camera;
    if (isChecked(kDhcpOn)) {
        // Under DHCP only the source is stored; the static fields in the state are left as they
        // were.
        camera.dhcp = AddressSource::Dhcp;
        return Advance();
    }
    auto text = [this](int id) { return this->text(id).toStdU16String(); };
    const StaticAddressCheck check =
        CheckStaticAddress({text(kIp), text(kMask), text(kGateway), text(kDns1), text(kDns2)});
    // On a failed check the page stays where it is: the failing field gets the focus and the
    // warning comes from the check's own message number.
    if (check.failed) {
        if (QWidget* field = FindControl(kAddressEdits[static_cast<int>(*check.failed)]))
            field->setFocus();
        ShowMessage(check.MessageNumber(), MessageBox::IconWarning);
        return;
    }
    // Two devices with one address: one of them drops off the network. The link may take up to
    // the probe's wait to answer, so it is asked away from the window's thread.
    auto question = std::make_shared<QString>();
    // The found addresses, the IP and the MAC are copied into the first lambda, so it reads no
    // page state. Its answer passes to the second lambda through a shared string that both lambdas
    // hold, so it outlives this call.
    runAwayFromWindow([question, cameras = FoundAddressesOf(m_links.primary), ip = check.normalised.ip,
                       mac = camera.macText] { *question = AddressInUseQuestion(cameras, ip, mac); },
                      [this, question, normalised = check.normalised] {
                          // An empty question means no other device holds the address. If the
                          // person declines to use it anyway, nothing is stored and the IP field
                          // gets the focus.
                          if (!question->isEmpty() && !UseAnyway(this, *question)) {
                              if (QWidget* field = FindControl(kIp))
                                  field->setFocus();
                              return;
                          }
                          CameraInfo& camera = m_links.state->camera;
                          // The normalised values are written only after both the check and the
                          // in-use question have passed.
                          StoreStaticAddress(normalised, camera);
                          camera.dhcp = AddressSource::Static;
                          Advance();
                      });
}

void CDlgNetWork::Advance()
{
    // The buttons are disabled so that a second Next cannot post another WIZ_NEXT while the first
    // is pending.
    enableFlowButtons(false);
    post(WIZ_NEXT);
    // Still here once the main window has handled Next: the flow had no page to go to.
    QMetaObject::invokeMethod(
        this, [this] { enableFlowButtons(true); }, Qt::QueuedConnection);
}

void CDlgNetWork::OnCommand(int id, int code)
{
    switch (id) {
    case kNext:
        OnNext();
        break;
    case kDhcpOn:
        OnDhcp();
        break;
    case kDhcpOff:
        OnStatic();
        break;
    default:
        CWizardPage::OnCommand(id, code);
        break;
    }
}
