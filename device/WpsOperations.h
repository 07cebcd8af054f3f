// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationContext.h"
#include "device/WpsMethod.h"

#include <cstdint>
#include <string>

// What the WPS page keeps for one join.
struct WpsValues
{
    int32_t pbcSupported = 0;
    int32_t pinSupported = 0;
    WpsMethod mode = WpsMethod::PushButton;
    std::u16string pin;
};

// The steps of a WPS join. Results: kSuccess, kAskAgain (the polls: not finished yet),
// kTemplateMissing, kRefused or kRefusedOther (QueryWPS), kFailed with context.errorDetail, or
// the result of a failed exchange.

// Asks whether the camera supports WPS; clears the key slots first.
OperationResult QueryWPS(OperationContext& context, WpsValues& wps);
// Starts WPS with the chosen mode and the PIN.
OperationResult InitWPS(OperationContext& context, const WpsValues& wps);
// Polls until the camera has learned the network.
OperationResult PollWPSInf(OperationContext& context);
// Tells the camera to use the network, with what the template carries.
OperationResult SendWPS(OperationContext& context);
// Polls until the camera reports the result.
OperationResult PollWPSStatus(OperationContext& context);
