// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/AddressProbe.h"
#include "site/BatchApply.h"
#include "wizard/CWizardPage.h"

#include <QTimer>
#include <memory>
#include <stop_token>
#include <vector>

class BatchProgress;
class JobRecord;
class QTableWidget;

// Several cameras at once, second page: every camera with its current and new address for review;
// Apply sets them all up on the operation runner, each row showing its progress and then its
// outcome (a row that fails never stops the others), and keeping the job's record
// (site/JobRecord.h), whose place the summary names. Before Apply, Save plan... writes the rows
// as a plan (to apply later, or elsewhere); after it, Save report... writes the outcomes as CSV,
// and OK returns to the camera list, which searches again. Exit during the apply asks with the
// counts and, on Yes, finishes the cameras being written first.
class CDlgBatchFinish : public CWizardPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        kSaveReport = 1301,
        kDone = 1302,
        kSummary = 1303,
        kSavePlan = 1304,
    };
    enum Column : int
    {
        kMacColumn,
        kNameColumn,
        kCurrentColumn,
        kNewColumn,
        kResultColumn,
        kColumnCount,
    };
    // clang-format off
    static constexpr SkinControlEntry kControls[] = {
        kExitButton, kBackButton, kNextButton,
        {SkinControlKind::CameraList, kCameraListId, u"ListCtrl"},
        {SkinControlKind::PicText,    kSummary,      u"Summary"},
        {SkinControlKind::PicButton,  kSaveReport,   u"SaveReport"},
        {SkinControlKind::PicButton,  kSavePlan,     u"SavePlan"},
        {SkinControlKind::PicButton,  kDone,         u"OK"},
    };
    // clang-format on
    static constexpr SkinPageTable kSkinPage{u"DlgBatchFinish", kControls};

    static constexpr int kProgressPollMs = 100;

    explicit CDlgBatchFinish(QWidget* mainWindow);
    ~CDlgBatchFinish() override;

    bool Create(const std::filesystem::path& programFolder) override;
    void OnInitPage() override;

    QTableWidget* list() const { return m_list; }
    // Each row's result as the table shows it.
    QStringList results() const;
    bool applied() const { return m_applied; }
    const std::vector<BatchOutcome>& outcomes() const { return m_outcomes; }
    // The job's record; empty before Apply.
    QString recordPath() const;

    LeaveWhileRunning askToLeaveWhileRunning() override;

protected:
    void OnCommand(int id, int code) override;

private:
    void FillTable();
    void Apply();
    void ShowProgress();
    void ShowOutcomes();
    void SaveReport();
    void SavePlan();
    QString ResultText(const BatchOutcome& outcome) const;
    QString NewAddressText(size_t row) const;
    QString RecordText() const;
    QString ReviewAddressText(size_t row, const std::vector<LocalSubnet>& subnets) const;
    void ColourResult(size_t row);

    QTableWidget* m_list = nullptr;
    int m_columns[kColumnCount] = {-1, -1, -1, -1, -1};
    std::shared_ptr<BatchProgress> m_progress;
    std::shared_ptr<JobRecord> m_record;
    std::stop_source m_stopAfterStarted;
    std::vector<BatchOutcome> m_outcomes;
    QTimer m_timer;
    bool m_applied = false;
};
