// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "site/AddressProbe.h"
#include "site/PlanFile.h"

#include <string>
#include <vector>

class CDeviceManager;

// The addresses a plan gives, checked against each other and against what holds an address now,
// once the cameras are known: a row whose address another device holds or would hold is refused
// (refused names the address), and the other rows go on.

struct PlanAddressContext
{
    // The cameras found that the rows may set up, each by its MAC; a row's own camera may keep
    // its address, and one that its row moves away frees it.
    std::vector<CameraInfo> cameras;
    // Addresses that stay where they are whatever the rows say: cameras this run leaves alone.
    std::vector<std::u16string> kept;
    std::vector<std::u16string> pcAddresses;
};

// Refuses, without asking the network, the rows that give: an address another row gives too,
// their subnet's network or broadcast address or their own gateway (a mask or gateway the row
// leaves out is its camera's), an address this PC holds or one kept by another camera (one not
// moved away by its own row).
void RefuseAddressClashes(std::vector<PlanRow>& rows, const PlanAddressContext& context);

// RefuseAddressClashes, then asks probe about the addresses of the rows still going on, all at
// once, and refuses those that another device holds. Returns what the person should read about
// addresses that could not be checked ("line 4: 10.0.0.5 not checked: ..."). An empty probe
// checks nothing on the network.
std::vector<std::string> CheckPlanAddresses(std::vector<PlanRow>& rows, const PlanAddressContext& context,
                                            const AddressProber& probe);

// CheckPlanAddresses for a plan run on its own: every camera the manager's search found may be
// set up by a row, and the probe asks from this PC.
std::vector<std::string> CheckPlanAddressesOnThisPc(CDeviceManager& manager, std::vector<PlanRow>& rows);
