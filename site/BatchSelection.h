// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/AddressChecks.h"
#include "device/CameraInfo.h"
#include "site/PlanFile.h"

#include <string>
#include <vector>

// How the cameras set up together get their addresses.
enum class BatchNetwork
{
    Dhcp,
    Static, // from a start address on, the others shared
    Plan,   // each camera its row of a plan file
};

// The cameras chosen on the list to be set up together, the address of every camera found then
// (a new address must not be one of those), and what the batch page chose for them.
struct BatchSelection
{
    std::vector<CameraInfo> cameras;
    std::vector<std::u16string> takenAddresses;

    BatchNetwork network = BatchNetwork::Dhcp;
    StaticAddress shared; // ip: the start address
    std::u16string planPath;
    std::u16string newPassword;
    // One row per camera, in the order of cameras: what the apply sends.
    std::vector<PlanRow> rows;
};
