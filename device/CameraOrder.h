// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The order in which cameras are listed and set up unless the person chooses another: by address
// as a number (198.18.0.9 before 198.18.0.10), cameras without a usable address last, then by
// MAC. The list, the batch and quillane-cli assign share it, so that one set of cameras gets the
// same addresses however its answers arrived.
struct CameraOrderKey
{
    std::optional<uint32_t> address; // none for an empty, 0.0.0.0 or unreadable address
    std::string mac;                 // MacKey: separators and case do not matter
};

CameraOrderKey MakeCameraOrderKey(std::u16string_view ip, std::u16string_view mac);
bool ComesBefore(const CameraOrderKey& a, const CameraOrderKey& b);

// Sorts cameras by their search address (ipCopy) and MAC.
void SortCameras(std::vector<CameraInfo>& cameras);
