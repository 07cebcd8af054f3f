// SPDX-License-Identifier: Apache-2.0
#include "wizard/PageRegistry.h"

#include "wizard/CDlgAbout.h"
#include "wizard/CDlgBatch.h"
#include "wizard/CDlgBatchFinish.h"
#include "wizard/CDlgIdPwd.h"
#include "wizard/CDlgListCam.h"
#include "wizard/CDlgNetWork.h"
#include "wizard/CDlgNetWorkFinish.h"
#include "wizard/CDlgWPSSetting.h"
#include "wizard/CDlgWireless.h"
#include "wizard/CDlgWirelessFinish.h"
#include "wizard/CDlgWirelessFinishNew.h"
#include "wizard/CDlgWirelessKey.h"
#include "wizard/CDlgWirelessNew.h"
#include "wizard/CDlgWirelessSelect.h"

namespace {

template <typename Page> std::unique_ptr<CWizardPage> Make(QWidget* mainWindow)
{
    return std::make_unique<Page>(mainWindow);
}

template <WpsEntry entry> std::unique_ptr<CWizardPage> MakeWps(QWidget* mainWindow)
{
    return std::make_unique<CDlgWPSSetting>(mainWindow, entry);
}

using R = PageReceives;

// clang-format off
const PageRegistration kPages[] = {
    // The start: searches, lists every camera found; Next to sign-in, WPS or Set up several.
    {PageId::ListCam,           Make<CDlgListCam>,           R::BothManagersAndState},
    // Signs in to the chosen camera, optionally a new ID and password; on to the network page.
    {PageId::IdPwd,             Make<CDlgIdPwd>,             R::PrimaryAndState},
    // DHCP or a static address, and the name; on to the wireless pages, or to the summary.
    {PageId::NetWork,           Make<CDlgNetWork>,           R::PrimaryAndState},
    // Standard wireless: network name, mode, security; on to the key page or the summary.
    {PageId::Wireless,          Make<CDlgWireless>,          R::State},
    // Summary of a camera without wireless; Apply writes it all, then back to the list.
    {PageId::NetWorkFinish,     Make<CDlgNetWorkFinish>,     R::BothManagersAndState},
    // The WEP keys or the WPA passphrase of the standard wireless set-up.
    {PageId::WirelessKey,       Make<CDlgWirelessKey>,       R::State},
    // Summary after the standard wireless pages; Apply writes it all.
    {PageId::WirelessFinish,    Make<CDlgWirelessFinish>,    R::BothManagersAndState},
    // The program's version, from the list; back to where it came from.
    {PageId::About,             Make<CDlgAbout>,             R::Nothing},
    // A WPS join from the list's WPS button (K7Z models): it signs in itself, then back to the list.
    {PageId::WpsFromList,       MakeWps<WpsEntry::FromList>,   R::BothManagersAndState},
    // A WPS join chosen on the wireless choice; on to the wireless summary.
    {PageId::WpsFromChoice,     MakeWps<WpsEntry::FromChoice>, R::BothManagersAndState},
    // WPS or the standard wireless pages, for a camera that can join by WPS.
    {PageId::WirelessSelect,    Make<CDlgWirelessSelect>,    R::State},
    // The one-page wireless set-up (cameras without WPS, or a skin that asks for it).
    {PageId::WirelessNew,       Make<CDlgWirelessNew>,       R::State},
    // Summary after the one-page wireless set-up; Apply writes it all.
    {PageId::WirelessFinishNew, Make<CDlgWirelessFinishNew>, R::BothManagersAndState},
    // Set up several, from the list: one sign-in, the addresses, a new password for all.
    {PageId::Batch,             Make<CDlgBatch>,             R::PrimaryAndState},
    // Every chosen camera with its new address; Apply sets them all up and reports each.
    {PageId::BatchFinish,       Make<CDlgBatchFinish>,       R::PrimaryAndState},
};
// clang-format on

} // namespace

std::span<const PageRegistration> PageRegistrations()
{
    return kPages;
}

const PageRegistration* FindPageRegistration(PageId id)
{
    for (const PageRegistration& page : kPages) {
        if (page.id == id)
            return &page;
    }
    return nullptr;
}
