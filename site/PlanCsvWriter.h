// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// "Save list...": the cameras found, as a site plan written by CsvWriter.

// The cameras as plan rows in the columns mac, name, dhcp, ip, mask, gateway, dns1, dns2, each
// holding what the camera has now: fed back unchanged, the plan changes nothing. An address of
// 0.0.0.0 (none) is left empty, and so are all the addresses of a camera on DHCP.
std::string FoundCamerasCsv(std::span<const CameraInfo> cameras);
