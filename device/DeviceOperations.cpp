// SPDX-License-Identifier: Apache-2.0
#include "device/DeviceOperations.h"

#include "device/CDeviceManager.h"
#include "device/NetworkFields.h"
#include "device/OperationSteps.h"
#include "device/WirelessFields.h"
#include "device/WizardState.h"
#include "engine/DecimalText.h"
#include "engine/TemplateEngine.h"

namespace {

using Operations::kChangeIDPWD;
using Operations::kGetWLan;
using Operations::kQueryOpcodes;
using Operations::kReset;
using Operations::kSetBasic;
using Operations::kSetWLan;
using Operations::kVerification;

TemplateEngine& Engine(OperationContext& context)
{
    return context.manager.Engine();
}

std::u16string Field(OperationContext& context, std::u16string_view name)
{
    return Engine(context).GetField(name);
}

OperationResult ReadOpcodes(OperationContext& context)
{
    // Every slot is cleared first, so slots past the template's field count read as 0 rather than
    // keeping an earlier camera's values.
    auto& slots = context.state.supportedOpcodes;
    slots.fill(0);
    const PacketTemplate& table = Engine(context).Fields();
    // Only as many fields as the smaller of the template's count and the table's size are read;
    // extra fields are dropped.
    const auto n = std::min<size_t>(static_cast<size_t>(table.count), slots.size());
    for (size_t i = 0; i < n; ++i)
        slots[i] = DecimalTextToInt(table.entries[i].value);
    return OperationResult::kSuccess;
}

OperationResult ReadWireless(OperationContext& context)
{
    Engine(context).DumpFields(u"\r\n");
    ReadWirelessFields(Engine(context), context.state.wireless);
    return OperationResult::kSuccess;
}

void SetNetworkFields(OperationContext& context)
{
    WriteNetworkFields(Engine(context), context.state.camera, NetworkFieldScope::SetBasic);
}

void SetCredentialFields(OperationContext& context)
{
    // The current ID is sent: the camera keeps its ID and takes the new password.
    Engine(context).SetFieldText(u"EncryptedID", context.state.adminId);
    Engine(context).SetFieldText(u"EncryptedPassword", context.state.newPassword);
}

void SetWirelessFields(OperationContext& context)
{
    WriteWirelessFields(Engine(context), context.state.wireless);
}

} // namespace

OperationResult Verification(OperationContext& context)
{
    // A camera that answers with a body must report its power state as on.
    const auto checkPower = [](OperationContext& c) {
        return DecimalTextToInt(Field(c, u"Power")) == 1 ? OperationResult::kSuccess
                                                         : OperationResult::kRefused;
    };
    return RunOperation(context, kVerification, {}, checkPower, true);
}

OperationResult QueryOpcodes(OperationContext& context)
{
    return RunOperation(context, kQueryOpcodes, {}, ReadOpcodes);
}

OperationResult GetWLan(OperationContext& context)
{
    return RunOperation(context, kGetWLan, {}, ReadWireless);
}

OperationResult SetBasic(OperationContext& context)
{
    return RunOperation(context, kSetBasic, SetNetworkFields);
}

OperationResult ChangeIDPWD(OperationContext& context)
{
    return RunOperation(context, kChangeIDPWD, SetCredentialFields);
}

PasswordChange ChangePasswordConfirmed(OperationContext& context)
{
    const OperationResult code = ChangeIDPWD(context);
    // The change's own detail is kept here because it is what gets reported if the sign-in below
    // is refused.
    const int32_t detail = context.errorDetail;
    const bool unanswered = code == OperationResult::kFailed && detail == ErrorDetail::kNoAnswer;
    if (code == OperationResult::kSuccess) {
        // From now on, later operations sign in with the password the camera now holds.
        context.state.adminPassword = context.state.newPassword;
        return {code, false};
    }
    // Any other failure, such as kStopped or kFailed with another detail, is returned at once
    // without a sign-in.
    if (code != OperationResult::kRefused && !unanswered)
        return {code, false};
    const std::u16string old = context.state.adminPassword;
    // Verification signs in with adminPassword, so the new password is put there for the trial,
    // and the old one is kept to put back.
    context.state.adminPassword = context.state.newPassword;
    const OperationResult signIn = Verification(context);
    if (signIn == OperationResult::kSuccess)
        return {OperationResult::kSuccess, true};
    // The trial failed, so the old password is used again for what follows.
    context.state.adminPassword = old;
    if (signIn == OperationResult::kStopped)
        return {signIn, false};
    if (signIn == OperationResult::kRefused) {
        // The camera still holds the old password: the change's own failure is the truth.
        context.errorDetail = detail;
        return {code, false};
    }
    // Any other outcome of the sign-in leaves it unknown whether the change took effect.
    context.errorDetail = ErrorDetail::kNoAnswer;
    return {OperationResult::kFailed, false};
}

OperationResult SetWLan(OperationContext& context)
{
    return RunOperation(context, kSetWLan, SetWirelessFields);
}

OperationResult Reset(OperationContext& context)
{
    return RunOperation(context, kReset);
}
