// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgListCam.h"

#include "device/CDeviceManager.h"
#include "device/ModelRules.h"
#include "device/NetworkText.h"
#include "device/SkinMessages.h"
#include "device/WizardState.h"
#include "site/BatchSelection.h"
#include "site/PlanCsvWriter.h"
#include "skin/CPicButton.h"
#include "skin/ControlCommandEvent.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/ApplyConfirmationLine.h"
#include "wizard/CameraListView.h"
#include "wizard/CsvFile.h"
#include "wizard/FileChooser.h"
#include "wizard/ShellOpen.h"
#include "wizard/SilentSearchText.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>

namespace {

// Buttons that a running search disables; the WPS button is shown or hidden instead.
using C = CDlgListCam;
// EnableControls disables every button here while a search runs and re-enables it when the search
// ends.
constexpr int kSearchLocked[] = {C::kExit,    C::kNext,  C::kSearch,  C::kLink,     C::kNextToo,     C::kNop,
                                 C::kNothing, C::kAbout, C::kExitToo, C::kSaveList, C::kSetUpSeveral};

// Wraps a UTF-16 camera string for a Qt cell.
QString qs(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// Which camera text a column shows, by its caption.
QString CellText(const QString& caption, const TemplateCameraRecord& camera)
{
    // The checks run in order, case-sensitive, and the first match decides. A caption containing
    // both "IP" and "Name" shows the address. A caption matching none gives an empty cell.
    if (caption.contains(QLatin1String("IP")))
        return qs(FormatAddress(camera.Ip()));
    if (caption.contains(QLatin1String("MAC")))
        return qs(FormatMac(camera.Mac()));
    if (caption.contains(QLatin1String("Model")))
        return qs(camera.Model());
    if (caption.contains(QLatin1String("Name")))
        return qs(camera.Name());
    return QString();
}

} // namespace

// The timer polls the running search. The search itself begins only once the page has first been
// shown, either through this signal or directly from Search.
CDlgListCam::CDlgListCam(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage)
{
    m_timer.setInterval(kSearchPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CDlgListCam::OnTimer);
    connect(&firstShown(), &FirstShown::shown, this, &CDlgListCam::BeginSearch);
}

CDlgListCam::~CDlgListCam()
{
    // Leaving during a search: the manager, which outlives the page, ends its thread.
    m_timer.stop();
    // Clears the wait cursor so that it does not outlive the page.
    m_waitCursor.set(false);
}

bool CDlgListCam::Create(const std::filesystem::path& programFolder)
{
    if (!CWizardPage::Create(programFolder))
        return false;
    m_list = qobject_cast<QTableWidget*>(FindControl(kCameraListId));
    if (m_list) {
        // The status label is a child of the list's viewport, drawn over the empty list.
        m_listStatus = new QLabel(m_list->viewport());
        m_listStatus->setObjectName(QStringLiteral("DlgListCam.ListStatus"));
        m_listStatus->setAlignment(Qt::AlignCenter);
        m_listStatus->setWordWrap(true);
        QPalette quiet = m_listStatus->palette();
        quiet.setColor(QPalette::WindowText, QColor(0x5b, 0x64, 0x72));
        quiet.setColor(QPalette::Text, QColor(0x5b, 0x64, 0x72));
        m_listStatus->setPalette(quiet);
        // Captions are read once, for at most kColumnSlots columns. Columns beyond that never
        // receive cells.
        for (int column = 0; column < m_list->columnCount() && column < kColumnSlots; ++column) {
            const QTableWidgetItem* header = m_list->horizontalHeaderItem(column);
            m_columnCaptions[static_cast<size_t>(column)] = header ? header->text() : QString();
        }
        m_view = new CameraListView(*m_list);
        // In the cameras' order (CameraOrder) until the person sorts otherwise: not in the order
        // of their answers, which changes from search to search.
        const auto address = std::find_if(m_columnCaptions.begin(), m_columnCaptions.end(),
                                          [](const QString& c) { return c.contains(QLatin1String("IP")); });
        if (address != m_columnCaptions.end())
            m_view->sortBy(int(address - m_columnCaptions.begin()), Qt::AscendingOrder);
    }
    if (QLineEdit* filter = edit(kFilter)) {
        filter->setPlaceholderText(qs(
            skin().readString(u"DlgListCam.Filter", u"placeholder", u"Filter: part of a name or address")));
        filter->setClearButtonEnabled(true);
    }
    // Built after m_list is looked up, because it is handed the list, which may be null.
    m_applyStatus = std::make_unique<ApplyConfirmationLine>(this, m_list, skin());
    // Hidden until ChooseSelectedCamera picks a camera that qualifies.
    showWpsButton(false);
    return true;
}

void CDlgListCam::OnInitPage()
{
    if (m_links.primary)
        m_links.primary->SetTemplateFolder(templateFolder());
    // The last applied change is handed over once and then cleared, so a later return to this page
    // does not look for it again.
    if (m_links.state && m_links.state->lastApplied) {
        if (m_applyStatus)
            m_applyStatus->lookFor(*m_links.state->lastApplied);
        m_links.state->lastApplied.reset();
    }
    // Every visit to the page starts a new search.
    Search();
}

void CDlgListCam::Search()
{
    if (!m_links.primary)
        return;
    // Clearing the chosen address makes Next and the web link do nothing until a row is chosen
    // again.
    m_rowsShown = 0;
    m_chosenIp.clear();
    m_searchBegun = false;
    // The timer runs from now, but OnTimer does nothing until BeginSearch has set m_searchBegun.
    m_timer.start();
    if (m_list) {
        m_list->setRowCount(0);
        m_list->setEnabled(false);
    }
    EnableControls(false);
    showWpsButton(false);
    ShowListStatus();
    if (m_applyStatus)
        m_applyStatus->searchStarted();
    // Before the first show, the FirstShown signal calls BeginSearch instead.
    if (firstShown().done())
        BeginSearch();
}

void CDlgListCam::BeginSearch()
{
    // The guard stops a second start when both Search and the FirstShown signal call this.
    if (m_searchBegun || !isSearching())
        return;
    m_searchBegun = true;
    m_links.primary->StartSearch();
    m_waitCursor.set(true);
}

void CDlgListCam::OnTimer()
{
    if (!m_searchBegun)
        return;
    CDeviceManager& manager = *m_links.primary;
    // The finished flag is read before AddNewRows, so the last poll adds every camera the search
    // found.
    const bool finished = manager.SearchFinished();
    if (finished)
        manager.ClearSearching();
    AddNewRows();
    ShowListStatus();
    if (!finished)
        return;
    m_timer.stop();
    ShowListStatus();
    if (m_applyStatus)
        m_applyStatus->searchFinished(manager);
    if (m_list)
        m_list->setEnabled(true);
    EnableControls(true);
    m_waitCursor.set(false);
    // The first row is selected; through the selection-changed command this also chooses its
    // camera.
    if (m_list && m_list->rowCount() > 0) {
        m_list->selectRow(0);
        m_list->setFocus();
    }
}

void CDlgListCam::AddNewRows()
{
    const std::vector<TemplateCameraRecord> cameras = m_links.primary->Cameras();
    const int first = m_list ? m_list->rowCount() : 0;
    // Only cameras past m_rowsShown are added. m_rowsShown advances even without a table, and it
    // is stored in each item as the camera's index in the manager's list, so sorting keeps the
    // mapping.
    for (; m_rowsShown < static_cast<int>(cameras.size()); ++m_rowsShown) {
        if (!m_list)
            continue;
        const TemplateCameraRecord& camera = cameras[static_cast<size_t>(m_rowsShown)];
        const int row = m_list->rowCount();
        const CameraOrderKey order = MakeCameraOrderKey(FormatAddress(camera.Ip()), FormatMac(camera.Mac()));
        m_list->insertRow(row);
        for (int column = 0; column < m_list->columnCount() && column < kColumnSlots; ++column) {
            const QString& caption = m_columnCaptions[static_cast<size_t>(column)];
            if (caption.isEmpty())
                continue;
            // Address columns sort by address and every other column sorts as text.
            const auto sorting = caption.contains(QLatin1String("IP")) ? CameraListItem::Sorting::ByAddress
                                                                       : CameraListItem::Sorting::ByText;
            m_list->setItem(row, column,
                            new CameraListItem(CellText(caption, camera), m_rowsShown, order, sorting));
        }
    }
    // The view is told where the new rows begin.
    if (m_view)
        m_view->rowsAdded(first);
}

QString CDlgListCam::listStatus() const
{
    // An empty text hides the label once the list has rows.
    if (m_list && m_list->rowCount() > 0)
        return QString();
    // A skin may word these itself, in its list section.
    const std::u16string_view section = u"DlgListCam.ListCtrl";
    if (isSearching())
        return qs(skin().readString(section, u"searching_text", u"Searching for cameras..."));
    // Without a primary manager, the fixed default text is used instead of the search figures.
    QString text = m_links.primary
                       ? SilentSearchText(skin(), m_links.primary->SearchFigures())
                       : qs(skin().readString(section, u"empty_text",
                                              u"No camera answered. Check that the camera is powered and "
                                              u"connected to this network, then press Search."));
    // Adapters that were not searched are named after the main text.
    const QString leftOut = leftOutAdapters();
    if (!leftOut.isEmpty())
        text += QStringLiteral("\n\n") +
                qs(skin().readString(section, u"left_out_text",
                                     u"Only eight addresses can be searched; not searched: %1."))
                    .arg(leftOut);
    return text;
}

QString CDlgListCam::leftOutAdapters() const
{
    QStringList names;
    if (!m_links.primary)
        return QString();
    for (const AdapterAddress& adapter : m_links.primary->LeftOutAdapters())
        names << QString::fromStdString(adapter.interfaceName) + QStringLiteral(" (") +
                     QString::fromStdU16String(adapter.ipText) + QStringLiteral(")");
    return names.join(QStringLiteral(", "));
}

QString CDlgListCam::applyStatus() const
{
    return m_applyStatus ? m_applyStatus->text() : QString();
}

void CDlgListCam::ShowListStatus()
{
    if (!m_listStatus)
        return;
    const QString text = listStatus();
    // The firewall rule of a silent search is there to be copied; "Searching" is not, and a plain
    // label lays it out at a fraction of the cost while the program starts.
    m_listStatus->setTextInteractionFlags(isSearching() ? Qt::NoTextInteraction : Qt::TextSelectableByMouse);
    m_listStatus->setText(text);
    // The label lies in the list's viewport, below the header. Placed before it is shown, which
    // would otherwise size it to its text first.
    m_listStatus->setGeometry(m_list->viewport()->rect().adjusted(24, 24, -24, -24));
    m_listStatus->setVisible(!text.isEmpty());
}

void CDlgListCam::EnableControls(bool enabled)
{
    for (int id : kSearchLocked)
        enableButton(id, enabled);
}

void CDlgListCam::showWpsButton(bool shown)
{
    if (QWidget* wps = FindControl(kWps))
        wps->setVisible(shown);
}

void CDlgListCam::ChooseSelectedCamera()
{
    if (!m_list || !m_links.primary)
        return;
    // The last caption containing "MAC" gives the column; column 0 is used when none does.
    int macColumn = 0;
    for (int column = 0; column < kColumnSlots; ++column) {
        if (m_columnCaptions[static_cast<size_t>(column)].contains(QLatin1String("MAC")))
            macColumn = column;
    }
    // The last selected row that the filter shows.
    int row = m_list->rowCount() - 1;
    // Walks up from the bottom row, skipping rows that the filter hides or that are not selected.
    while (row >= 0 && (m_list->isRowHidden(row) || !m_list->selectionModel()->isRowSelected(row, {})))
        --row;
    if (row < 0)
        return;
    const QTableWidgetItem* cell = m_list->item(row, macColumn);
    const QString mac = cell ? cell->text() : QString();

    const std::vector<TemplateCameraRecord> cameras = m_links.primary->Cameras();
    // Matches on the MAC text. There is no break, so when more than one camera matches, the last
    // one is kept.
    for (size_t i = 0; i < cameras.size(); ++i) {
        const TemplateCameraRecord& camera = cameras[i];
        if (qs(FormatMac(camera.Mac())) != mac)
            continue;
        m_chosenIndex = static_cast<int>(i);
        m_chosenIp = qs(FormatAddress(camera.Ip()));
        // The list entry carries no web port; its stored search reply does.
        CameraInfo decoded;
        m_links.primary->DecodeDiscovery(m_chosenIndex, decoded);
        // A reply with web port 0 falls back to 80.
        m_chosenWebPort = decoded.webPort != 0 ? decoded.webPort : 80;
        // The WPS button is shown only when the state's wpsShow is 1 and the camera's model passes
        // IsK7ZModel.
        if (m_links.state && m_links.state->wpsShow == 1)
            showWpsButton(IsK7ZModel(camera.Model()));
    }
}

void CDlgListCam::Choose(int command)
{
    // Nothing happens until a row has been chosen and both the manager and the state exist.
    if (m_chosenIp.isEmpty() || !m_links.primary || !m_links.state)
        return;
    WaitCursor wait;
    WizardState& state = *m_links.state;
    // SelectCamera fills state.camera. If it fails, the page stays and no command is posted.
    if (!m_links.primary->SelectCamera(m_chosenIndex, m_chosenIp.toStdU16String(), m_chosenWebPort,
                                       state.camera))
        return;
    // WPS goes on without credentials, so any stored credentials are cleared first.
    if (command == WIZ_WPS) {
        state.adminId.clear();
        state.adminPassword.clear();
    }
    post(command);
}

void CDlgListCam::OpenWebPage()
{
    if (m_chosenIp.isEmpty())
        return;
    ShellOpen::open(QStringLiteral("http://%1:%2").arg(m_chosenIp).arg(m_chosenWebPort), this,
                    [this](ShellOpen::Failure failure) {
                        ShowMessage(failure == ShellOpen::Failure::NoOpener ? SkinMessage::kNoOpener
                                                                            : SkinMessage::kNoBrowser,
                                    MessageBox::IconWarning);
                    });
}

void CDlgListCam::SaveList()
{
    if (!m_view || !m_links.primary)
        return;
    std::vector<CameraInfo> cameras;
    // Follows the view's order. A camera whose stored reply does not decode is left out of the
    // file.
    for (int index : m_view->cameras()) {
        CameraInfo camera;
        if (m_links.primary->DecodeDiscovery(index, camera))
            cameras.push_back(std::move(camera));
    }
    const QString path = FileChooser::choose(
        this, FileChooser::Purpose::Save,
        qs(skin().readString(u"DlgListCam.SaveList", u"dialog_title", u"Save the list of cameras")),
        QStringLiteral("cameras.csv"), QStringLiteral("CSV (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const std::string text = FoundCamerasCsv(cameras);
    if (!SaveCsvFile(path, text))
        ShowMessage(SkinMessage::kNotSaved, MessageBox::IconWarning);
}

void CDlgListCam::SetUpSeveral()
{
    if (!m_view || !m_links.primary || !m_links.batch)
        return;
    // The view's selected cameras are given as indexes into the manager's list.
    const std::vector<int> chosen = m_view->selectedCameras();
    if (chosen.empty())
        return;
    WaitCursor wait;
    const std::vector<TemplateCameraRecord> found = m_links.primary->Cameras();
    BatchSelection batch;
    for (int index : chosen) {
        CameraInfo camera;
        // An index out of range or a camera that cannot be selected ends the whole request.
        // m_links.batch then stays as it was and the page does not move on.
        if (static_cast<size_t>(index) >= found.size() ||
            !m_links.primary->SelectCamera(index, FormatAddress(found[static_cast<size_t>(index)].Ip()), 0,
                                           camera))
            return;
        batch.cameras.push_back(std::move(camera));
    }
    // What every camera found holds now: a new address must not take one of them.
    for (const TemplateCameraRecord& camera : found)
        batch.takenAddresses.push_back(FormatAddress(camera.Ip()));
    *m_links.batch = std::move(batch);
    post(WIZ_BATCH);
}

void CDlgListCam::OnCommand(int id, int code)
{
    // The list and filter act only on their selection-changed and text-changed codes. Ids not
    // listed here are ignored rather than passed to the base page.
    switch (id) {
    case kExit:
    case kExitToo:
        post(WIZ_EXIT);
        break;
    case kNext:
    case kNextToo:
        Choose(WIZ_NEXT);
        break;
    case kSearch:
        Search();
        break;
    case kLink:
        OpenWebPage();
        break;
    case kNop:
        post(WIZ_NOP);
        break;
    case kAbout:
        post(WIZ_ABOUT);
        break;
    case kWps:
        Choose(WIZ_WPS);
        break;
    case kCameraListId:
        if (code == ControlCommandEvent::kSelectionChanged)
            ChooseSelectedCamera();
        break;
    case kFilter:
        if (code == ControlCommandEvent::kTextChanged && m_view)
            m_view->setFilter(text(kFilter));
        break;
    case kSaveList:
        SaveList();
        break;
    case kSetUpSeveral:
        SetUpSeveral();
        break;
    default:
        break;
    }
}
