// SPDX-License-Identifier: Apache-2.0
#include "wizard/PageFlow.h"

#include "device/DeviceProtocol.h"
#include "device/ModelRules.h"
#include "device/WizardState.h"

namespace {

PageTransition To(PageId page)
{
    // Only the page is set; the carried-value flags keep their defaults.
    return PageTransition{page};
}

// After the network page, a wireless camera goes to one of the wireless pages.
std::optional<PageTransition> AfterNetwork(const WizardState& state)
{
    // Checked in order: no wireless ends at NetWorkFinish, a camera without the kGetWLan opcode
    // gets no next page, and only then is WPS looked at.
    if (state.camera.hasWireless == 0)
        return To(PageId::NetWorkFinish);
    if (!state.SupportsOpcode(DeviceProtocol::Opcode::kGetWLan))
        return std::nullopt;
    if (!state.WpsCapable())
        return To(PageId::WirelessNew);
    // A WPS-capable camera shows the choice page when wpsShow is 1; otherwise onlyWirelessNew
    // picks between the two wireless pages, 0 giving Wireless.
    if (state.wpsShow == 1)
        return To(PageId::WirelessSelect);
    return To(state.onlyWirelessNew == 0 ? PageId::Wireless : PageId::WirelessNew);
}

} // namespace

// NextPage may change state: leaving ListCam with a K7Z model clears the carried WPS value and,
// when wpsShow is 1, sets wpsChosen to 1.
std::optional<PageTransition> NextPage(PageId from, WizardState& state)
{
    switch (from) {
    case PageId::ListCam: {
        PageTransition next = To(PageId::IdPwd);
        if (IsK7ZModel(state.camera.model)) {
            next.resetCarriedWpsValue = true;
            if (state.wpsShow == 1)
                state.wpsChosen = 1;
        }
        return next;
    }
    case PageId::IdPwd:
        return To(PageId::NetWork);
    case PageId::NetWork:
        return AfterNetwork(state);
    case PageId::Wireless:
        return To(PageId::WirelessKey);
    case PageId::WirelessKey:
        return To(PageId::WirelessFinish);
    // Going forward from WpsFromChoice takes that page's carried value; the way back from
    // WirelessFinish hands it back to the page.
    case PageId::WpsFromChoice: {
        PageTransition next = To(PageId::WirelessFinish);
        next.takeCarriedWpsValue = true;
        return next;
    }
    case PageId::WirelessSelect:
        // Only wpsChosen 1 goes to the WPS page; anything else picks a wireless page the way
        // AfterNetwork does.
        if (state.wpsChosen == 1)
            return To(PageId::WpsFromChoice);
        return To(state.onlyWirelessNew == 0 ? PageId::Wireless : PageId::WirelessNew);
    case PageId::WirelessNew:
        return To(PageId::WirelessFinishNew);
    case PageId::Batch:
        return To(PageId::BatchFinish);
    // Each finish page and About lead back to the camera list.
    case PageId::NetWorkFinish:
    case PageId::WirelessFinish:
    case PageId::About:
    case PageId::WpsFromList:
    case PageId::WirelessFinishNew:
    case PageId::BatchFinish:
        return To(PageId::ListCam);
    }
    // A PageId that the switch does not name gets no transition.
    return std::nullopt;
}

std::optional<PageTransition> BackPage(PageId from, const WizardState& state)
{
    // Mirrors AfterNetwork: the wireless pages were reached through WirelessSelect exactly when
    // the camera is WPS-capable and wpsShow is 1.
    const bool wpsWay = state.WpsCapable() && state.wpsShow == 1;
    switch (from) {
    // The camera list and About have no Back.
    case PageId::ListCam:
    case PageId::About:
        return std::nullopt;
    case PageId::IdPwd:
    case PageId::WpsFromList:
    case PageId::Batch:
        return To(PageId::ListCam);
    case PageId::NetWork:
        return To(PageId::IdPwd);
    case PageId::Wireless:
    case PageId::WirelessNew:
        return To(wpsWay ? PageId::WirelessSelect : PageId::NetWork);
    case PageId::NetWorkFinish:
    case PageId::WirelessSelect:
        return To(PageId::NetWork);
    case PageId::WirelessKey:
        return To(PageId::Wireless);
    case PageId::WirelessFinish: {
        // wpsChosen 0 means the key page came before; any other value goes back to the WPS page
        // with the carried value.
        if (state.wpsChosen == 0)
            return To(PageId::WirelessKey);
        PageTransition back = To(PageId::WpsFromChoice);
        back.giveCarriedWpsValue = true;
        return back;
    }
    case PageId::WpsFromChoice:
        return To(PageId::WirelessSelect);
    case PageId::WirelessFinishNew:
        return To(PageId::WirelessNew);
    case PageId::BatchFinish:
        return To(PageId::Batch);
    }
    return std::nullopt;
}
