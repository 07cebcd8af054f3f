// SPDX-License-Identifier: Apache-2.0
#include "wizard/SkinCatalogue.h"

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

// The camera list first: the page that a program shows first.
constexpr SkinPageTable kPages[] = {
    CDlgListCam::kSkinPage,        CDlgIdPwd::kSkinPage,
    CDlgNetWork::kSkinPage,        CDlgNetWorkFinish::kSkinPage,
    CDlgWirelessSelect::kSkinPage, CDlgWireless::kSkinPage,
    CDlgWirelessKey::kSkinPage,    CDlgWirelessFinish::kSkinPage,
    CDlgWirelessNew::kSkinPage,    CDlgWirelessFinishNew::kSkinPage,
    CDlgWPSSetting::kSkinPage,     CDlgAbout::kSkinPage,
    CDlgBatch::kSkinPage,          CDlgBatchFinish::kSkinPage,
};

// The keys every page section carries, in the order that SkinPageKeys hands them out.
constexpr std::u16string_view kPageKeys[] = {u"background", u"title", u"description"};

} // namespace

// A view of kPages in its own order, camera list first; it points at static storage, so it stays
// valid for the whole run.
std::span<const SkinPageTable> SkinPages()
{
    return kPages;
}

// Like SkinPages, a view over static storage, here holding three keys.
std::span<const std::u16string_view> SkinPageKeys()
{
    return kPageKeys;
}
