// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/PlanFile.h"
#include "wizard/CWizardPage.h"

class QTableWidget;

// Several cameras at once, first page: the cameras chosen on the list, one administrator account
// for all, how they get their addresses (DHCP, static from a start address, or a plan file) and
// an optional new password. The table shows each camera's new address as the choices change;
// Next checks them and hands the rows to the review page.
class CDlgBatch : public CWizardPage
{
    Q_OBJECT
public:
    // The controls built from the skin.
    enum ControlId : int
    {
        kAdminId = 1101,
        kAdminPassword = 1102,
        kNewPassword = 1103,
        kConfirmPassword = 1104,
        kDhcp = 1110,
        kStatic = 1111,
        kFromPlan = 1112,
        kStart = 1120,
        kMask = 1121,
        kGateway = 1122,
        kDns1 = 1123,
        kDns2 = 1124,
        kOpenPlan = 1130,
        kPlanStatus = 1131,
        kStartLabel = 1142,
        kMaskLabel = 1143,
        kGatewayLabel = 1144,
        kDnsLabel = 1145,
        kAdminIdLabel = 1146,
        kAdminPasswordLabel = 1147,
        kNewPasswordLabel = 1148,
        kConfirmPasswordLabel = 1149,
    };
    // The table's columns, as the skin names them; a column whose caption is none of these shows
    // nothing.
    enum Column : int
    {
        kMacColumn,
        kNameColumn,
        kCurrentColumn,
        kNewColumn,
        kColumnCount,
    };
    // clang-format off
    static constexpr SkinControlEntry kControls[] = {
        kExitButton, kBackButton, kNextButton,
        {SkinControlKind::CameraList, kCameraListId,        u"ListCtrl"},
        {SkinControlKind::PicText,    kAdminIdLabel,        u"LABADMID"},
        {SkinControlKind::Edit,       kAdminId,             u"ADMID"},
        {SkinControlKind::PicText,    kAdminPasswordLabel,  u"LABADMPWD"},
        {SkinControlKind::Edit,       kAdminPassword,       u"ADMPWD"},
        {SkinControlKind::PicText,    kNewPasswordLabel,    u"LABNEWPWD"},
        {SkinControlKind::Edit,       kNewPassword,         u"NEWPWD"},
        {SkinControlKind::PicText,    kConfirmPasswordLabel, u"LABCHKPWD"},
        {SkinControlKind::Edit,       kConfirmPassword,     u"CHKPWD"},
        {SkinControlKind::Radio,      kDhcp,                u"DHCP",   u"DHCP"},
        {SkinControlKind::Radio,      kStatic,              u"STATIC", u"Static from"},
        {SkinControlKind::Radio,      kFromPlan,            u"PLAN",   u"Plan file"},
        {SkinControlKind::PicText,    kStartLabel,          u"LABSTART"},
        {SkinControlKind::Edit,       kStart,               u"START"},
        {SkinControlKind::PicText,    kMaskLabel,           u"LABMASK"},
        {SkinControlKind::Edit,       kMask,                u"MASK"},
        {SkinControlKind::PicText,    kGatewayLabel,        u"LABGATEWAY"},
        {SkinControlKind::Edit,       kGateway,             u"GATEWAY"},
        {SkinControlKind::PicText,    kDnsLabel,            u"LABDNS"},
        {SkinControlKind::Edit,       kDns1,                u"DNS1"},
        {SkinControlKind::Edit,       kDns2,                u"DNS2"},
        {SkinControlKind::PicButton,  kOpenPlan,            u"OpenPlan"},
        {SkinControlKind::PicText,    kPlanStatus,          u"PlanStatus"},
    };
    // clang-format on
    static constexpr SkinPageTable kSkinPage{u"DlgBatch", kControls};

    explicit CDlgBatch(QWidget* mainWindow);

    bool Create(const std::filesystem::path& programFolder) override;
    void OnInitPage() override;

    QTableWidget* list() const { return m_list; }
    // The new address the table shows for each camera.
    QStringList newAddresses() const;

protected:
    void OnCommand(int id, int code) override;

private:
    void FillTable();
    // Copies the page's choices into the wizard state's batch.
    void StoreChoices();
    void ChooseNetwork(int id);
    void OpenPlan();
    void ReadPlan();
    // The new address of every camera, from the choices as they stand.
    void ShowNewAddresses();
    void OnNext();
    std::vector<std::u16string> PcAddresses() const;

    QTableWidget* m_list = nullptr;
    // The table's column of each kind, or -1.
    int m_columns[kColumnCount] = {-1, -1, -1, -1};
    PlanFile m_plan;
};
