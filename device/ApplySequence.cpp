// SPDX-License-Identifier: Apache-2.0
#include "device/ApplySequence.h"

#include "device/DeviceOperations.h"
#include "device/ModelRules.h"
#include "device/WizardState.h"

namespace {

// Adapts ChangePasswordConfirmed to the StepFunction signature, keeping only its result.
OperationResult ChangePassword(OperationContext& context)
{
    // On success the following operations sign in with the new password.
    return ChangePasswordConfirmed(context).result;
}

// Step returns false only through Finish, so once the loop ends Result holds how the apply ended.
OperationResult RunToEnd(OperationContext& context, ApplyRun::Kind kind)
{
    ApplyRun run(context.state, kind);
    while (run.Step(context)) {
    }
    return run.Result();
}

} // namespace

// Writes are queued in send order, e.g. ChangePassword, SetBasic, SetWLan, Reset for a wireless
// apply with a password change on a restarting model; SetBasic is always queued, so Step never
// sees an empty list.
ApplyRun::ApplyRun(WizardState& state, Kind kind)
{
    state.applyStatus = 0;
    state.applyUnconfirmed = {};
    if (state.changeId == 1 || state.changePassword == 1)
        m_writes.push_back({ChangePassword, nullptr, false, true});
    m_writes.push_back({SetBasic});
    if (kind == Kind::Wireless)
        m_writes.push_back({SetWLan, ReadBackWireless, true});
    if (RestartsAfterApply(state.camera.model))
        m_writes.push_back({Reset});
}

// One unanswered write is tolerated: SetBasic unanswered, then SetWLan and Reset answered, ends
// kFailed with kNoAnswer and applyUnconfirmed.writes set; a second unanswered write, a failed
// read-back or any other failure ends the apply with that code.
bool ApplyRun::Step(OperationContext& context)
{
    if (m_done)
        return false;
    const Write& write = m_writes[m_next++];
    ApplyUnconfirmed& unconfirmed = context.state.applyUnconfirmed;
    if (OperationResult code = write.send(context); code != OperationResult::kSuccess) {
        if (write.mustSucceed || !Unanswered(code, context))
            return Finish(code);
        // Read before it is set, so it tells whether an earlier write already went unanswered.
        const bool second = unconfirmed.writes;
        unconfirmed.writes = true;
        unconfirmed.wireless = unconfirmed.wireless || write.wireless;
        if (second)
            return Finish(code);
        if (write.readBack && (code = write.readBack(context)) != OperationResult::kSuccess)
            return Finish(code);
    }
    if (m_next < m_writes.size())
        return true;
    if (!unconfirmed.writes)
        return Finish(OperationResult::kSuccess);
    // Set here so the result reads as no answer even when the last write succeeded.
    context.errorDetail = ErrorDetail::kNoAnswer;
    return Finish(OperationResult::kFailed);
}

bool ApplyRun::Finish(OperationResult code)
{
    m_done = true;
    m_result = code;
    return false;
}

bool Unanswered(OperationResult code, const OperationContext& context)
{
    return code == OperationResult::kFailed && context.errorDetail == ErrorDetail::kNoAnswer;
}

// The written settings are saved and restored around GetWLan, so state.wireless ends holding them
// whatever GetWLan returns; only a successful read reaches wirelessReadBack.
OperationResult ReadBackWireless(OperationContext& context)
{
    WizardState& state = context.state;
    const WirelessSettings written = state.wireless;
    const OperationResult code = GetWLan(context);
    if (code == OperationResult::kSuccess)
        state.applyUnconfirmed.wirelessReadBack = state.wireless;
    state.wireless = written;
    return code;
}

OperationResult ApplyNetwork(OperationContext& context)
{
    return RunToEnd(context, ApplyRun::Kind::Network);
}

OperationResult ApplyWireless(OperationContext& context)
{
    return RunToEnd(context, ApplyRun::Kind::Wireless);
}
