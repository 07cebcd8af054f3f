// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationContext.h"

#include <cstddef>
#include <vector>

// What a summary page's Next sends to the chosen camera, addressed to its current IP address.
// Each returns kSuccess or the first failure's result (the context holds its detail). After an
// asked-for password change the following operations sign in with the new password.
//
// A write whose answer is lost may have been taken, so the writes after it still go out (a model
// that restarts takes nothing without its Reset); the apply then returns kFailed with
// ErrorDetail::kNoAnswer, and state.applyUnconfirmed says what is left to confirm. A second exchange without
// an answer ends the apply: the camera is then gone or restarting. A password change that cannot be confirmed
// ends it too, since every later write signs in with the password it leaves.

// One camera's apply, one write at a time: ApplyNetwork and ApplyWireless run it to its end, a
// batch goes on to other cameras while this one waits as it asked (context.sleep records the
// wait instead). The exchanges and their order are the same either way.
class ApplyRun
{
public:
    enum class Kind
    {
        Network,
        Wireless,
    };
    // Reads from state what the apply sends (password change, model); clears the state's apply
    // status and what was left unconfirmed.
    ApplyRun(WizardState& state, Kind kind);

    // Sends the next write (with its read-back or sign-in, when it needs one). True while writes
    // are left; false once the apply is over, and Result then says how it ended.
    bool Step(OperationContext& context);
    bool Done() const { return m_done; }
    // kSuccess, or as ApplyNetwork returns; only meaningful once Done.
    OperationResult Result() const { return m_result; }

private:
    using StepFunction = OperationResult (*)(OperationContext&);
    struct Write
    {
        StepFunction send;
        // Run when send went unanswered, to learn what the camera holds while it still answers.
        StepFunction readBack = nullptr;
        bool wireless = false;
        // Any failure ends the apply: later writes sign in with what this one leaves.
        bool mustSucceed = false;
    };
    bool Finish(OperationResult code);

    std::vector<Write> m_writes;
    size_t m_next = 0;
    bool m_done = false;
    OperationResult m_result = OperationResult::kSuccess;
};

// ChangeIDPWD when asked, SetBasic, Reset for the models that restart.
OperationResult ApplyNetwork(OperationContext& context);
// ChangeIDPWD when asked, SetBasic, SetWLan, Reset for the models that restart. After a SetWLan
// that went unanswered, GetWLan reads back what the camera holds.
OperationResult ApplyWireless(OperationContext& context);

// GetWLan into state.applyUnconfirmed.wirelessReadBack; state.wireless keeps the settings written.
// Returns GetWLan's result.
OperationResult ReadBackWireless(OperationContext& context);

// Whether a result means that a request went out and no answer came back.
bool Unanswered(OperationResult code, const OperationContext& context);
