// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "site/AddressProbe.h"

#include <vector>

class CDeviceManager;

// Every camera of the manager's list as it answered the search (which must have finished).
std::vector<CameraInfo> FoundCameras(CDeviceManager& manager);

// Their addresses and MACs, for the address probe.
std::vector<FoundAddress> FoundAddresses(const std::vector<CameraInfo>& cameras);
