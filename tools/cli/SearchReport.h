// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/AdapterSearchFigures.h"

#include <string>
#include <string_view>
#include <vector>

class CDeviceManager;

// What every command that searches says about the search itself, on standard error: the search
// command, the camera commands and the plan share it.

// No request of the search could be sent: no adapter, or the system refused every send.
inline constexpr int kExitNothingSent = 7;

// Names, for the command, every adapter on which the search could send no request, with the
// system's reason (or that there was no adapter, of that name when the search was kept to one).
// Returns whether any request went out.
bool ReportUnsent(std::string_view command, const std::vector<AdapterSearchFigures>& figures,
                  std::string_view onlyInterface = {});

// Says which addresses the last search left out (only eight are searched).
void ReportLeftOutAdapters(std::string_view command, const CDeviceManager& manager);

// Why an adapter could not send: the system's reason.
std::string SearchErrorText(const AdapterSearchFigures& figures);
