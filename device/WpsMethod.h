// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/WireValue.h"

#include <cstdint>

// How a camera joins by WPS, as InitWPS's "Mode" carries it.
enum class WpsMethod : int32_t
{
    PushButton = 1,
    Pin = 2,
};
