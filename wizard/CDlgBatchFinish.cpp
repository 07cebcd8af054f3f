// SPDX-License-Identifier: Apache-2.0
#include "wizard/CDlgBatchFinish.h"

#include "device/SettingsConfirmation.h"
#include "device/SkinMessages.h"
#include "device/WizardState.h"
#include "platform/Utf8.h"
#include "site/AddressProbe.h"
#include "site/BatchRows.h"
#include "site/CsvWriter.h"
#include "site/JobRecord.h"
#include "site/PlanCsvWriter.h"
#include "skin/CPicText.h"
#include "skin/MessageBox.h"
#include "skin/WizardCommand.h"
#include "wizard/BatchProgress.h"
#include "wizard/BatchTable.h"
#include "wizard/CsvFile.h"
#include "wizard/FileChooser.h"

#include <QTableWidget>
#include <algorithm>

namespace {

// Skin section that every list-cell text on this page is read from; each read names its own
// default text, which is used when the skin has none.
constexpr std::u16string_view kListSection = u"DlgBatchFinish.ListCtrl";

// The length is passed explicitly, so the view does not need a terminating null.
QString qs(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

// The timer runs only while a batch is applying: Apply starts it, and the completion callback
// stops it. Every kProgressPollMs (100 ms) it pulls the worker's changes into the table through
// ShowProgress.
CDlgBatchFinish::CDlgBatchFinish(QWidget* mainWindow) : CWizardPage(mainWindow, kSkinPage)
{
    m_timer.setInterval(kProgressPollMs);
    connect(&m_timer, &QTimer::timeout, this, &CDlgBatchFinish::ShowProgress);
}

CDlgBatchFinish::~CDlgBatchFinish() = default;

// Columns are located by their caption rather than by position, so a skin may reorder or leave out
// columns. A column it lacks stays -1 in m_columns, and every writer checks for that and skips it.
bool CDlgBatchFinish::Create(const std::filesystem::path& programFolder)
{
    if (!CWizardPage::Create(programFolder))
        return false;
    // Stays null when the skin has no list control or the control is not a QTableWidget. Every
    // later use of m_list checks for this.
    m_list = qobject_cast<QTableWidget*>(FindControl(kCameraListId));
    if (m_list) {
        PrepareBatchTable(*m_list);
        static constexpr const char* kCaptions[kColumnCount] = {"MAC", "Name", "Current", "New", "Result"};
        FindColumnsByCaption(*m_list, kCaptions, m_columns);
    }
    // Both come with the outcomes; the busy indicator takes the button row's middle meanwhile.
    for (int id : {kDone, kSaveReport}) {
        if (QWidget* button = FindControl(id))
            button->hide();
    }
    return true;
}

// Runs each time the page is shown. It rebuilds the outcomes from the current plan, so results
// from an earlier visit are not carried over.
void CDlgBatchFinish::OnInitPage()
{
    // Without wizard state the table and outcomes are left as they were.
    if (!m_links.state)
        return;
    const std::vector<PlanRow>& rows = m_links.batch->rows;
    // One default outcome per plan row. ResultText, ColourResult and SaveReport all index
    // m_outcomes with the same row numbers as the plan.
    m_outcomes.assign(rows.size(), BatchOutcome{});
    // Rows that the plan already refuses are shown so before Apply, as the apply will report them.
    for (size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].refused.empty()) {
            m_outcomes[row].result = BatchResult::Refused;
            m_outcomes[row].reason = rows[row].refused;
        }
    }
    FillTable();
    // What the page is for: Apply, not the table that shows what it will do.
    if (QWidget* apply = primaryControl())
        apply->setFocus();
    // The count is the number of plan rows, refused ones included: five rows give "5 cameras.
    // Press Apply to set them all up." with the default text.
    if (auto* summary = qobject_cast<CPicText*>(FindControl(kSummary)))
        summary->SetText(qs(skin().readString(u"DlgBatchFinish.Summary", u"ready_text",
                                              u"%1 cameras. Press Apply to set them all up."))
                             .arg(m_outcomes.size()));
}

// The first matching case wins. A refused row reads as unchanged even if its plan names an
// address. A DHCP row wins over any fixed address. A row with neither keeps its current address.
// SaveReport uses this plain form; the table uses ReviewAddressText.
QString CDlgBatchFinish::NewAddressText(size_t row) const
{
    const PlanRow& plan = m_links.batch->rows[row];
    if (!plan.refused.empty())
        return qs(skin().readString(kListSection, u"unchanged_text", u"as now"));
    if (plan.dhcp == true)
        return qs(skin().readString(kListSection, u"dhcp_text", u"DHCP"));
    if (plan.ip)
        return qs(*plan.ip);
    return qs(skin().readString(kListSection, u"unchanged_text", u"as now"));
}

// Where the person looks before Apply: an address that no probe could check is said so.
QString CDlgBatchFinish::ReviewAddressText(size_t row, const std::vector<LocalSubnet>& subnets) const
{
    const PlanRow& plan = m_links.batch->rows[row];
    // Only a fixed address for which Reachable answers false against this PC's subnets takes the
    // longer wording. Every other case falls back to NewAddressText.
    if (!plan.refused.empty() || plan.dhcp == true || !plan.ip || Reachable(ParseAddress(*plan.ip), subnets))
        return NewAddressText(row);
    return qs(skin().readString(kListSection, u"not_checked_text", u"%1 (not checked)")).arg(qs(*plan.ip));
}

// Rewrites every cell from the plan and the current outcomes. It is called once per page visit,
// before Apply; later changes go through ShowProgress.
void CDlgBatchFinish::FillTable()
{
    const BatchSelection& batch = *m_links.batch;
    if (!m_list)
        return;
    // The row count follows the plan, while the loop also stops at the last camera. A plan row
    // without a camera keeps an empty row.
    m_list->setRowCount(int(batch.rows.size()));
    // The subnets are read once per fill, not once per row.
    const std::vector<LocalSubnet> subnets = ThisPcSubnets();
    for (size_t row = 0; row < batch.rows.size() && row < batch.cameras.size(); ++row) {
        const CameraInfo& camera = batch.cameras[row];
        const std::pair<Column, QString> cells[] = {{kMacColumn, qs(camera.macText)},
                                                    {kNameColumn, qs(camera.name)},
                                                    {kCurrentColumn, qs(camera.ipCopy)},
                                                    {kNewColumn, ReviewAddressText(row, subnets)},
                                                    {kResultColumn, ResultText(m_outcomes[row])}};
        for (const auto& [kind, text] : cells) {
            // This kind of column is absent from the skin.
            if (m_columns[kind] < 0)
                continue;
            // setItem hands ownership of the item to the table, which also deletes any item it
            // replaces.
            auto* cell = new QTableWidgetItem(text);
            // The tooltip repeats the text so that a cell cut short by the column width can still
            // be read in full.
            cell->setToolTip(text);
            m_list->setItem(int(row), m_columns[kind], cell);
        }
        // Called after the items exist, because ColourResult reads the result cell back from the
        // table.
        ColourResult(row);
    }
}

void CDlgBatchFinish::ColourResult(size_t row)
{
    QTableWidgetItem* cell = m_list ? m_list->item(int(row), m_columns[kResultColumn]) : nullptr;
    if (!cell)
        return;
    const BatchOutcome& o = m_outcomes[row];
    // Green for what went through, red for what did not; the words say it as well.
    static const QColor kFine(0x15, 0x80, 0x3d);
    static const QColor kFailed(0xb9, 0x1c, 0x1c);
    static const QColor kLeftOut(0x5e, 0x6b, 0x7b);
    // A pending row clears its own colour so that it takes the table's palette. Only a refusal for
    // kNotInThePlan is greyed. Every other result, including other refusals, is green or red
    // according to Fine().
    if (o.result == BatchResult::Pending)
        cell->setData(Qt::ForegroundRole, QVariant());
    else if (o.result == BatchResult::Refused && o.reason == kNotInThePlan)
        cell->setForeground(kLeftOut);
    else
        cell->setForeground(o.Fine() ? kFine : kFailed);
}

// A pending row is described by its stage. Any other row is described by its result.
QString CDlgBatchFinish::ResultText(const BatchOutcome& o) const
{
    auto text = [this](std::u16string_view key, std::u16string_view fallback) {
        return qs(skin().readString(kListSection, key, fallback));
    };
    if (o.result == BatchResult::Pending) {
        switch (o.stage) {
        case BatchStage::Queued:
            // A queued row reads "Ready" before Apply and "Waiting its turn" once the runner is
            // running.
            return m_links.runner && m_links.runner->isRunning() ? text(u"queued_text", u"Waiting its turn")
                                                                 : text(u"ready_text", u"Ready");
        case BatchStage::Writing:
            return text(u"writing_text", u"Writing...");
        case BatchStage::Waiting:
            return text(u"waiting_text", u"Written, waiting...");
        // Both stages read the same while the result is still pending: the write is over and only
        // the confirmation remains.
        case BatchStage::Confirming:
        case BatchStage::Done:
            return text(u"confirming_text", u"Looking for it again...");
        }
    }
    // WouldChange, and a pending row that reaches this switch, get the empty text below.
    switch (o.result) {
    case BatchResult::Pending:
    case BatchResult::WouldChange:
        break;
    case BatchResult::Unchanged:
        return text(u"no_change_text", u"Already set up");
    case BatchResult::Confirmed:
        return text(u"confirmed_text", u"Confirmed");
    case BatchResult::Differs:
        return text(u"differs_text", u"Differs: %1").arg(qs(DescribeDifferences(o.confirmation.differences)));
    case BatchResult::NotSeenAgain:
        return text(u"not_seen_text", u"Not seen again");
    case BatchResult::Refused:
        return text(u"refused_text", u"Left out: %1").arg(QString::fromStdString(o.reason));
    case BatchResult::NotFound:
        return text(u"not_found_text", u"Not found");
    case BatchResult::Failed:
        // Either refusal code means the sign-in was turned down and shares one text. A failure
        // with no answer has its own text. Any other failure shows its number from ResultNumber.
        if (o.code == OperationResult::kRefused || o.code == OperationResult::kRefusedOther)
            return text(u"sign_in_refused_text", u"Refused: wrong ID or password");
        if (o.code == OperationResult::kFailed && o.errorDetail == ErrorDetail::kNoAnswer)
            return text(u"no_answer_text", u"Failed: no answer");
        return text(u"failed_text", u"Failed: error %1").arg(ResultNumber(o.code));
    case BatchResult::Stopped:
        return text(u"stopped_text", u"Stopped");
    }
    return {};
}

QStringList CDlgBatchFinish::results() const
{
    // Returns an empty list when the page has no table.
    return m_list ? ColumnTexts(*m_list, m_columns[kResultColumn]) : QStringList();
}

void CDlgBatchFinish::Apply()
{
    // m_applied is set once outcomes are shown, so a second press of Next cannot run the batch
    // again.
    if (m_applied || !m_links.state)
        return;
    const WizardState& state = *m_links.state;
    // Before any camera is written: a job without its record is not started.
    std::string error;
    // The record is created with all plan rows before anything is sent. If it cannot be created, a
    // warning appears and no camera is touched.
    std::shared_ptr<JobRecord> record =
        JobRecord::Create(JobRecordFolder(), m_links.batch->rows, "the wizard's batch", error);
    if (!record) {
        ShowMessage(SkinMessage::kNotSaved, MessageBox::IconWarning);
        return;
    }
    // Shared between the worker, which writes to it, and the page, whose timer takes from it. Its
    // size is the plan's row count.
    auto progress = std::make_shared<BatchProgress>(m_links.batch->rows.size());
    // The worker gets its own copies: from here until done the state is the runner's.
    auto sequence = [rows = m_links.batch->rows, id = state.adminId, password = state.adminPassword, progress,
                     record, stopAfterStarted = m_stopAfterStarted.get_token()](OperationContext& context) {
        // The worker uses only the copies captured in this lambda, so edits to the wizard state
        // during the run do not reach it.
        BatchSettings settings;
        settings.adminId = id;
        settings.adminPassword = password;
        // There are two stop signals: the runner's own, and the page's token, which
        // askToLeaveWhileRunning triggers.
        settings.stop = context.stop;
        settings.stopAfterStarted = stopAfterStarted;
        // Each report goes into the job record before the page sees it, so the record holds a
        // row's outcome even if the page never polls again.
        settings.progress = [progress, record](size_t row, const BatchOutcome& outcome) {
            record->Note(row, outcome);
            progress->update(row, outcome);
        };
        const std::vector<BatchOutcome> outcomes = ApplyBatch(context.manager, rows, settings);
        // After ApplyBatch returns, every final outcome is pushed once more. The progress then
        // ends with each row's last result whichever callbacks fired.
        for (size_t row = 0; row < outcomes.size(); ++row)
            progress->update(row, outcomes[row]);
        // Reports success even when rows failed; per-row failures live only in the outcomes.
        return OperationResult::kSuccess;
    };
    // On completion the timer stops first. One last ShowProgress then takes the final changes
    // before ShowOutcomes counts them.
    const bool started = runOperation(std::move(sequence), [this](OperationResult, int32_t) {
        m_timer.stop();
        ShowProgress();
        ShowOutcomes();
    });
    // If the runner does not start the sequence, nothing is stored on the page, the timer stays
    // off, and the page looks as it did before Apply.
    if (!started)
        return;
    // The rows are on their way: a plan saved now could differ from what the cameras get.
    if (QWidget* savePlan = FindControl(kSavePlan))
        savePlan->hide();
    // m_progress becomes non-null only here. askToLeaveWhileRunning uses it to tell a running
    // batch from a page still under review.
    m_progress = std::move(progress);
    m_record = std::move(record);
    // The table is what the person watches: it stays readable while the rest waits.
    if (m_list)
        m_list->setEnabled(true);
    if (auto* summary = qobject_cast<CPicText*>(FindControl(kSummary)))
        summary->SetText(
            qs(skin().readString(u"DlgBatchFinish.Summary", u"running_text", u"Setting up the cameras...")) +
            RecordText());
    // The first poll comes one interval after this point.
    m_timer.start();
}

void CDlgBatchFinish::ShowProgress()
{
    // Nothing happens before Apply, or when takeChanges returns false.
    if (!m_progress || !m_progress->takeChanges(m_outcomes))
        return;
    // Every row that is no longer pending counts as done: with two of five rows finished, the
    // default text reads "2 of 5 cameras done...".
    const auto done = std::count_if(m_outcomes.begin(), m_outcomes.end(),
                                    [](const BatchOutcome& o) { return o.result != BatchResult::Pending; });
    if (auto* summary = qobject_cast<CPicText*>(FindControl(kSummary)))
        summary->SetText(
            qs(skin().readString(u"DlgBatchFinish.Summary", u"running_text", u"%1 of %2 cameras done..."))
                .arg(done)
                .arg(m_outcomes.size()) +
            RecordText());
    if (!m_list || m_columns[kResultColumn] < 0)
        return;
    // Only cells whose text changed are rewritten and recoloured, so rows that are still unchanged
    // are not redrawn every 100 ms.
    for (size_t row = 0; row < m_outcomes.size() && int(row) < m_list->rowCount(); ++row) {
        const QString text = ResultText(m_outcomes[row]);
        QTableWidgetItem* cell = m_list->item(int(row), m_columns[kResultColumn]);
        if (cell && cell->text() != text) {
            cell->setText(text);
            cell->setToolTip(text);
            ColourResult(row);
        }
    }
}

void CDlgBatchFinish::ShowOutcomes()
{
    // Set first. It locks out Apply and SavePlan, and it unlocks SaveReport.
    m_applied = true;
    // Counts the rows for which Fine() holds: four fine of five give "4 of 5 cameras set up." with
    // the default text.
    const auto fine = size_t(
        std::count_if(m_outcomes.begin(), m_outcomes.end(), [](const BatchOutcome& o) { return o.Fine(); }));
    if (auto* summary = qobject_cast<CPicText*>(FindControl(kSummary)))
        summary->SetText(qs(skin().readString(u"DlgBatchFinish.Summary", u"done_text",
                                              u"%1 of %2 cameras set up. Save report... keeps the outcomes."))
                             .arg(fine)
                             .arg(m_outcomes.size()) +
                         RecordText());
    // Nothing to apply again; OK goes back to the list, which searches afresh.
    for (int id : {kNext, kBack}) {
        if (QWidget* button = FindControl(id))
            button->hide();
    }
    // Focus goes to OK so that Enter returns to the camera list.
    if (QWidget* done = FindControl(kDone)) {
        done->show();
        done->setFocus();
    }
    if (QWidget* save = FindControl(kSaveReport))
        save->show();
}

QString CDlgBatchFinish::recordPath() const
{
    // Empty until Apply has created a record.
    return m_record ? QString::fromStdString(m_record->path().string()) : QString();
}

QString CDlgBatchFinish::RecordText() const
{
    // Appended on its own line to each summary that Apply and the later updates write. It adds
    // nothing before Apply.
    return m_record
               ? QLatin1Char('\n') +
                     qs(skin().readString(u"DlgBatchFinish.Summary", u"record_text", u"The job's record: %1"))
                         .arg(recordPath())
               : QString();
}

CWizardPage::LeaveWhileRunning CDlgBatchFinish::askToLeaveWhileRunning()
{
    // Before Apply, the base page decides.
    if (!m_progress)
        return CWizardPage::askToLeaveWhileRunning();
    // Takes the latest changes first, so the count in the question is current.
    ShowProgress();
    // Counts the rows already written (applied), not the finished ones. A row can be written and
    // still awaiting confirmation.
    const auto written =
        std::count_if(m_outcomes.begin(), m_outcomes.end(), [](const BatchOutcome& o) { return o.applied; });
    const QString question =
        qs(skin().readString(u"DlgBatchFinish.Summary", u"stop_question",
                             u"%1 of %2 cameras written; stop after the camera in progress?"))
            .arg(written)
            .arg(m_outcomes.size());
    // No by default: a stray Enter must not end a job half done.
    if (MessageBox::show(this, question,
                         MessageBox::YesNo | MessageBox::IconQuestion | MessageBox::DefaultButton2) !=
        MessageBox::IdYes)
        return LeaveWhileRunning::Stay;
    // Triggers the token that the worker holds as stopAfterStarted. AfterOperation then makes the
    // wizard wait for the runner before leaving.
    m_stopAfterStarted.request_stop();
    return LeaveWhileRunning::AfterOperation;
}

void CDlgBatchFinish::SaveReport()
{
    // Only after the outcomes are shown.
    if (!m_applied)
        return;
    const QString path = FileChooser::choose(
        this, FileChooser::Purpose::Save,
        qs(skin().readString(u"DlgBatchFinish.SaveReport", u"dialog_title", u"Save the report")),
        QStringLiteral("report.csv"), QStringLiteral("CSV (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const BatchSelection& batch = *m_links.batch;
    // The result column holds BatchResultName, and the detail column holds the text the table
    // shows. The new address comes from NewAddressText, without the "(not checked)" wording.
    std::string text = "mac,name,current_ip,new_ip,result,detail\n";
    // Stops at the shorter of the outcomes and the cameras.
    for (size_t row = 0; row < m_outcomes.size() && row < batch.cameras.size(); ++row) {
        const CameraInfo& camera = batch.cameras[row];
        const std::string cells[] = {ToUtf8(camera.macText),
                                     ToUtf8(camera.name),
                                     ToUtf8(camera.ipCopy),
                                     NewAddressText(row).toStdString(),
                                     std::string(BatchResultName(m_outcomes[row].result)),
                                     ResultText(m_outcomes[row]).toStdString()};
        text += CsvLine(cells);
    }
    if (!SaveCsvFile(path, text))
        ShowMessage(SkinMessage::kNotSaved, MessageBox::IconWarning);
}

void CDlgBatchFinish::SavePlan()
{
    // Not once the batch has run, and not while any operation is running, because the rows are
    // then already on their way.
    if (m_applied || (m_links.runner && m_links.runner->isRunning()))
        return;
    const QString path = FileChooser::choose(
        this, FileChooser::Purpose::Save,
        qs(skin().readString(u"DlgBatchFinish.SavePlan", u"dialog_title", u"Save the plan")),
        QStringLiteral("plan.csv"), QStringLiteral("CSV (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    if (!SaveCsvFile(path, PlanRowsCsv(m_links.batch->rows)))
        ShowMessage(SkinMessage::kNotSaved, MessageBox::IconWarning);
}

void CDlgBatchFinish::OnCommand(int id, int code)
{
    // On this page Next means Apply, and OK (kDone) moves the wizard on. Ids this page does not
    // handle go to the base page.
    switch (id) {
    case kNext:
        Apply();
        break;
    case kDone:
        post(WIZ_NEXT);
        break;
    case kSaveReport:
        SaveReport();
        break;
    case kSavePlan:
        SavePlan();
        break;
    default:
        CWizardPage::OnCommand(id, code);
        break;
    }
}
