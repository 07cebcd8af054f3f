// SPDX-License-Identifier: Apache-2.0
#include "device/CameraOrder.h"

#include "device/AddressChecks.h"
#include "device/MacText.h"
#include "device/NetworkText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <tuple>

// Builds the sort key for one camera. The address takes part only when CheckAddress accepts it as
// a required address, so an address it rejects leaves the key with MAC alone.
CameraOrderKey MakeCameraOrderKey(std::u16string_view ip, std::u16string_view mac)
{
    CameraOrderKey key;
    key.mac = MacKey(ToUtf8(mac));
    // A required address: 0.0.0.0 (the camera's "none") and anything unreadable have no place.
    if (const std::optional<std::u16string> usable = CheckAddress(ip, AddressMode::Required)) {
        const Ipv4Bytes b = ParseAddress(*usable);
        key.address = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    }
    return key;
}

bool ComesBefore(const CameraOrderKey& a, const CameraOrderKey& b)
{
    // No address sorts after every address.
    const auto rank = [](const CameraOrderKey& k) {
        // The leading flag is false for keys with an address, so those rank first; the zero fill
        // only ties keys without one, which then fall to the MAC.
        return std::tuple(!k.address.has_value(), k.address.value_or(0), std::string_view(k.mac));
    };
    return rank(a) < rank(b);
}

void SortCameras(std::vector<CameraInfo>& cameras)
{
    // Being stable, the sort keeps arrival order for cameras whose keys are equal.
    std::stable_sort(cameras.begin(), cameras.end(), [](const CameraInfo& a, const CameraInfo& b) {
        return ComesBefore(MakeCameraOrderKey(a.ipCopy, a.macText), MakeCameraOrderKey(b.ipCopy, b.macText));
    });
}
