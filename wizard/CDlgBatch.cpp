// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgBatch.h"

#include "device/CDeviceManager.h"
#include "device/OperationSteps.h"
#include "device/SkinMessages.h"
#include "device/WizardState.h"
#include "site/BatchRows.h"
#include "skin/CPicText.h"
#include "skin/ControlCommandEvent.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/AddressInUse.h"
#include "wizard/BatchTable.h"
#include "wizard/FileChooser.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using C = CDlgBatch;
// The edit order matches the shared fields (ip, mask, gateway, dns1, dns2) in OnInitPage and
// StoreChoices, and rows->field indexes into it in OnNext; one DNS label serves both DNS edits.
constexpr int kAddressEdits[] = {C::kStart, C::kMask, C::kGateway, C::kDns1, C::kDns2};
constexpr int kAddressLabels[] = {C::kStartLabel, C::kMaskLabel, C::kGatewayLabel, C::kDnsLabel};
constexpr int kNetworkRadios[] = {C::kDhcp, C::kStatic, C::kFromPlan};
// Parallel to kNetworkRadios: the radio at index i selects the network at index i.
constexpr BatchNetwork kNetworkOfRadio[] = {BatchNetwork::Dhcp, BatchNetwork::Static, BatchNetwork::Plan};

QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

std::u16string u16(const QString& text)
{
    // Trims surrounding spaces; it is used for the address fields, while the account and password
    // fields are stored as typed.
    return text.trimmed().toStdU16String();
}

} // namespace

CDlgBatch::CDlgBatch(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage) {}

bool CDlgBatch::Create(const std::filesystem::path& programFolder)
{
    if (!CWizardPage::Create(programFolder))
        return false;
    // The skin may lack the camera list; every user of m_list checks for null.
    m_list = qobject_cast<QTableWidget*>(FindControl(kCameraListId));
    if (m_list) {
        PrepareBatchTable(*m_list);
        // The captions follow the Column order, so m_columns is indexed by Column.
        static constexpr const char* kCaptions[kColumnCount] = {"MAC", "Name", "Current", "New"};
        FindColumnsByCaption(*m_list, kCaptions, m_columns);
    }
    return true;
}

void CDlgBatch::OnInitPage()
{
    // Without a state link, the fields keep what the skin gave them; batch is read only when state
    // is set.
    if (!m_links.state)
        return;
    const WizardState& state = *m_links.state;
    const BatchSelection& batch = *m_links.batch;
    // An empty stored id shows "admin".
    setText(kAdminId, qs(state.adminId.empty() ? std::u16string(u"admin") : state.adminId));
    setText(kAdminPassword, qs(state.adminPassword));
    setText(kNewPassword, qs(batch.newPassword));
    // The confirmation is filled with the same password, so an unchanged password passes the check
    // in OnNext.
    setText(kConfirmPassword, qs(batch.newPassword));
    const std::u16string* shared[] = {&batch.shared.ip, &batch.shared.mask, &batch.shared.gateway,
                                      &batch.shared.dns1, &batch.shared.dns2};
    for (size_t i = 0; i < std::size(kAddressEdits); ++i)
        setText(kAddressEdits[i], qs(*shared[i]));
    // Overwrites the empty mask set by the loop above.
    if (batch.shared.mask.empty())
        setText(kMask, QStringLiteral("255.255.255.0"));
    setPageFontOn({kAdminId, kAdminPassword, kNewPassword, kConfirmPassword, kStart, kMask, kGateway, kDns1,
                   kDns2, kDhcp, kStatic, kFromPlan});
    // The table and the plan are made ready before ChooseNetwork, because ChooseNetwork refreshes
    // the New column from both.
    FillTable();
    ReadPlan();
    // The stored network's position in kNetworkOfRadio picks the radio at the same position.
    const auto radio = std::find(std::begin(kNetworkOfRadio), std::end(kNetworkOfRadio), batch.network);
    ChooseNetwork(kNetworkRadios[radio - std::begin(kNetworkOfRadio)]);
    // The table only shows what the fields decide: the person starts in the first field.
    if (QWidget* first = FindControl(kAdminId))
        first->setFocus();
}

void CDlgBatch::FillTable()
{
    if (!m_list)
        return;
    const std::vector<CameraInfo>& cameras = m_links.batch->cameras;
    // The row count follows the batch's cameras; only columns found by caption get cells, and
    // ShowNewAddresses fills the New column later.
    m_list->setRowCount(int(cameras.size()));
    for (int row = 0; row < int(cameras.size()); ++row) {
        const CameraInfo& camera = cameras[size_t(row)];
        const std::pair<Column, QString> cells[] = {{kMacColumn, qs(camera.macText)},
                                                    {kNameColumn, qs(camera.name)},
                                                    {kCurrentColumn, qs(camera.ipCopy)}};
        for (const auto& [kind, text] : cells) {
            if (m_columns[kind] >= 0)
                m_list->setItem(row, m_columns[kind], new QTableWidgetItem(text));
        }
    }
}

QStringList CDlgBatch::newAddresses() const
{
    return m_list ? ColumnTexts(*m_list, m_columns[kNewColumn]) : QStringList();
}

void CDlgBatch::StoreChoices()
{
    WizardState& state = *m_links.state;
    BatchSelection& batch = *m_links.batch;
    // Called on every preview refresh, so state and batch follow the fields as they are typed.
    state.adminId = text(kAdminId).toStdU16String();
    state.adminPassword = text(kAdminPassword).toStdU16String();
    batch.newPassword = text(kNewPassword).toStdU16String();
    // When no radio is checked, batch.network keeps its earlier value.
    for (size_t i = 0; i < std::size(kNetworkRadios); ++i) {
        if (isChecked(kNetworkRadios[i]))
            batch.network = kNetworkOfRadio[i];
    }
    batch.shared = {u16(text(kStart)), u16(text(kMask)), u16(text(kGateway)), u16(text(kDns1)),
                    u16(text(kDns2))};
}

void CDlgBatch::ChooseNetwork(int id)
{
    for (int radio : kNetworkRadios)
        setChecked(radio, radio == id);
    // Only Static enables the address edits and their labels; DHCP and plan disable them.
    const bool fixed = id == kStatic;
    for (int control : kAddressEdits)
        enableControl(control, fixed);
    for (int control : kAddressLabels)
        enableControl(control, fixed);
    ShowNewAddresses();
}

std::vector<std::u16string> CDlgBatch::PcAddresses() const
{
    std::vector<std::u16string> addresses;
    // Without a primary manager the list stays empty.
    if (m_links.primary) {
        for (const AdapterAddress& adapter : m_links.primary->Adapters())
            addresses.push_back(adapter.ipText);
    }
    return addresses;
}

void CDlgBatch::ShowNewAddresses()
{
    if (!m_list || m_columns[kNewColumn] < 0 || !m_links.state)
        return;
    // The fields are stored first because MakeBatchRows reads them from the batch; no probe is
    // passed here, so the link is not asked.
    StoreChoices();
    const BatchRows rows = MakeBatchRows(*m_links.batch, PcAddresses(), m_plan);
    const std::u16string_view section = u"DlgBatch.ListCtrl";
    for (int row = 0; row < m_list->rowCount(); ++row) {
        QString text;
        // Table rows beyond the computed rows get an empty cell.
        if (size_t(row) < rows.rows.size()) {
            const PlanRow& plan = rows.rows[size_t(row)];
            if (!plan.refused.empty())
                text = qs(skin().readString(section, u"refused_text", u"Left out: %1"))
                           .arg(plan.row > 0 ? QStringLiteral("line %1: %2")
                                                   .arg(plan.row)
                                                   .arg(QString::fromStdString(plan.refused))
                                             : QString::fromStdString(plan.refused));
            else if (plan.dhcp == true)
                text = qs(skin().readString(section, u"dhcp_text", u"DHCP"));
            else if (plan.ip)
                text = qs(*plan.ip);
            else
                text = qs(skin().readString(section, u"unchanged_text", u"as now"));
        }
        auto* cell = new QTableWidgetItem(text);
        // The tooltip repeats the text, so a refusal cut off by the column width can still be
        // read.
        cell->setToolTip(text);
        m_list->setItem(row, m_columns[kNewColumn], cell);
    }
}

void CDlgBatch::OpenPlan()
{
    const QString path =
        FileChooser::choose(this, FileChooser::Purpose::Open,
                            qs(skin().readString(u"DlgBatch.OpenPlan", u"dialog_title", u"Open a site plan")),
                            QString(), QStringLiteral("CSV (*.csv);;All files (*)"));
    // An empty path means the chooser was cancelled; the plan and the network stay as they were.
    if (path.isEmpty())
        return;
    // Kept in the batch so ReadPlan finds it again when the page is re-entered; then plan mode is
    // chosen and the preview refreshed.
    m_links.batch->planPath = path.toStdU16String();
    ReadPlan();
    ChooseNetwork(kFromPlan);
}

void CDlgBatch::ReadPlan()
{
    const std::u16string& path = m_links.batch->planPath;
    auto* status = qobject_cast<CPicText*>(FindControl(kPlanStatus));
    // No path clears the plan but leaves the status text as it was.
    if (path.empty()) {
        m_plan = {};
        return;
    }
    // The plan is read even when the skin has no status control.
    m_plan = ReadPlanFile(std::filesystem::path(path));
    if (!status)
        return;
    const QString name = QFileInfo(qs(path)).fileName();
    const std::u16string_view section = u"DlgBatch.PlanStatus";
    // Either the file's error or its row count, e.g. "site.csv: 12 rows".
    if (!m_plan.error.empty())
        status->SetText(qs(skin().readString(section, u"error_text", u"%1 cannot be used: %2"))
                            .arg(name, QString::fromStdString(m_plan.error)));
    else
        status->SetText(
            qs(skin().readString(section, u"read_text", u"%1: %2 rows")).arg(name).arg(m_plan.rows.size()));
}

void CDlgBatch::OnNext()
{
    if (!m_links.state)
        return;
    // Focus moves to the offending field before the warning shows.
    auto refuse = [this](int field, int message) {
        if (QWidget* control = FindControl(field))
            control->setFocus();
        ShowMessage(message, MessageBox::IconWarning);
    };
    const std::u16string newPassword = text(kNewPassword).toStdU16String();
    // A mismatch is reported before the length check, so a too-long password is only flagged once
    // both entries agree.
    if (newPassword != text(kConfirmPassword).toStdU16String())
        return refuse(kConfirmPassword, SkinMessage::kPasswordsDiffer);
    if (!FitsSignIn(newPassword))
        return refuse(kNewPassword, SkinMessage::kPasswordTooLong);
    StoreChoices();
    // Only here is the link asked (the preview follows every key typed), and away from the
    // window's thread: the probe may wait up to a second for answers.
    auto rows = std::make_shared<BatchRows>();
    // The worker gets copies of the batch, PC addresses, plan and found cameras, not the page's
    // members; only the completion step uses this.
    runAwayFromWindow(
        [rows, batch = *m_links.batch, pcAddresses = PcAddresses(), plan = m_plan,
         cameras = FoundAddressesOf(m_links.primary)] {
            *rows = MakeBatchRows(batch, pcAddresses, plan, ProbeFromThisPc(cameras));
        },
        [this, rows, refuse] {
            if (rows->message != 0) {
                // An address problem focuses that field's edit, by its index in kAddressEdits; a
                // problem with no field focuses the plan button.
                const int field = rows->field ? kAddressEdits[int(*rows->field)] : kOpenPlan;
                return refuse(field, rows->message);
            }
            // Only with no message are the rows handed to the batch and the wizard moved on.
            m_links.batch->rows = std::move(rows->rows);
            post(WIZ_NEXT);
        });
}

void CDlgBatch::OnCommand(int id, int code)
{
    switch (id) {
    case kNext:
        OnNext();
        break;
    case kDhcp:
    case kStatic:
    case kFromPlan:
        ChooseNetwork(id);
        break;
    case kOpenPlan:
        OpenPlan();
        break;
    case kStart:
    case kMask:
    case kGateway:
    case kDns1:
    case kDns2:
        // Other notifications from the address edits are ignored.
        if (code == ControlCommandEvent::kTextChanged)
            ShowNewAddresses();
        break;
    default:
        // Every other id, including those the base page handles, goes to CWizardPage.
        CWizardPage::OnCommand(id, code);
        break;
    }
}
