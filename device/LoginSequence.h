// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationContext.h"

// The login of the chosen camera: Verification, then QueryOpcodes, then GetWLan for a wireless
// camera that supports it. Returns kSuccess or the first failure's result.
OperationResult Login(OperationContext& context);
