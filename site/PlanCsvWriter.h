// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// CSV as the site plan's reader reads it back: UTF-8, one line per row, a cell in double quotes
// when it holds a comma, a quote or spaces at its ends. The reader splits lines before cells, so
// line breaks and other control characters inside a cell become spaces.

std::string CsvCell(std::string_view utf8);
// The cells joined by commas, with the line's end.
std::string CsvLine(std::span<const std::string> cells);

// The cameras as plan rows in the columns mac, name, dhcp, ip, mask, gateway, dns1, dns2, each
// holding what the camera has now: fed back unchanged, the plan changes nothing. An address of
// 0.0.0.0 (none) is left empty, and so are all the addresses of a camera on DHCP.
std::string FoundCamerasCsv(std::span<const CameraInfo> cameras);
