// SPDX-License-Identifier: Apache-2.0
#include "site/FoundCameras.h"

#include "device/CDeviceManager.h"
#include "platform/Utf8.h"

// Each index is made current before its IP text is read and SelectCamera fills the camera; a
// camera it does not select is left out, so the list can be shorter than CameraCount.
std::vector<CameraInfo> FoundCameras(CDeviceManager& manager)
{
    std::vector<CameraInfo> cameras;
    for (int i = 0; i < manager.CameraCount(); ++i) {
        manager.currentIndex = i;
        CameraInfo camera;
        if (manager.SelectCamera(i, manager.GetIpText(), 0, camera))
            cameras.push_back(std::move(camera));
    }
    return cameras;
}

// One entry per camera, in the same order: its ipCopy and its MAC text as UTF-8.
std::vector<FoundAddress> FoundAddresses(const std::vector<CameraInfo>& cameras)
{
    std::vector<FoundAddress> found;
    for (const CameraInfo& camera : cameras)
        found.push_back({camera.ipCopy, ToUtf8(camera.macText)});
    return found;
}
