// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/WireValue.h"

#include <cstdint>
#include <string>

// How the camera gets its address.
enum class AddressSource : int32_t
{
    Static = 0,
    Dhcp = 1,
};

// The decoded form of the chosen camera. Texts keep at most their record width less one.
struct CameraInfo
{
    static constexpr size_t kTextWidth = 64;
    static constexpr size_t kProdTypeWidth = 17;
    static constexpr size_t kProdHwSpecWidth = 33;

    std::u16string model;
    std::u16string name;
    std::u16string ipCopy;
    std::u16string macText;
    std::u16string prodType;
    std::u16string prodHwSpec;
    int32_t adapterEntry = -1;
    int32_t webPort = 0;
    int32_t reserved = 0;
    int32_t dnsSpec = 0;
    int32_t hasWireless = 0;
    AddressSource dhcp = AddressSource::Static;
    std::u16string ip;
    std::u16string mask;
    std::u16string gateway;
    std::u16string dns1;
    std::u16string dns2;
};

// A text as CameraInfo keeps it: at most width - 1 characters.
inline std::u16string CutToWidth(std::u16string text, size_t width)
{
    if (text.size() >= width)
        text.resize(width - 1);
    return text;
}
