// SPDX-License-Identifier: Apache-2.0
#include "device/LoginSequence.h"

#include "device/DeviceOperations.h"
#include "device/DeviceProtocol.h"
#include "device/WizardState.h"

// Each step runs only when the one before it returned kSuccess. QueryOpcodes therefore runs before
// the SupportsOpcode check reads the opcode set, and GetWLan's own result becomes Login's result.
OperationResult Login(OperationContext& context)
{
    OperationResult code = Verification(context);
    if (code != OperationResult::kSuccess)
        return code;
    code = QueryOpcodes(context);
    if (code != OperationResult::kSuccess)
        return code;
    const WizardState& state = context.state;
    // hasWireless must be exactly 1. Any other value skips the wireless read and still gives
    // kSuccess.
    if (state.SupportsOpcode(DeviceProtocol::Opcode::kGetWLan) && state.camera.hasWireless == 1)
        return GetWLan(context);
    return OperationResult::kSuccess;
}
