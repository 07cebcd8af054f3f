// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "site/PlanFile.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Site plans written by CsvWriter: "Save list...", the cameras found, and "Save plan..." and
// quillane-cli assign, the rows a batch computed.

// The cameras as plan rows in the columns mac, name, dhcp, ip, mask, gateway, dns1, dns2, each
// holding what the camera has now: fed back unchanged, the plan changes nothing. An address of
// 0.0.0.0 (none) is left empty, and so are all the addresses of a camera on DHCP.
std::string FoundCamerasCsv(std::span<const CameraInfo> cameras);

// Rows that a batch computed, in their order, as a plan in the same columns: each cell what the
// row sets, empty for what it leaves as the camera has it. Rows refused already are left out,
// and so are passwords: the plan is a file people pass around.
std::string PlanRowsCsv(std::span<const PlanRow> rows);
