// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationContext.h"

// Operations on the chosen camera. Each returns kSuccess or why not: kTemplateMissing, kTooLong
// (neither sends anything), kRefused, kRefusedOther, kFailed (see context.errorDetail), kStopped
// (context.stop). They block the calling thread for the whole exchange and any wait the camera
// asks for, and must not run while the same manager searches.

// Checks the administrator's ID and password.
OperationResult Verification(OperationContext& context);
// Fills the wizard's table of the opcodes the camera supports.
OperationResult QueryOpcodes(OperationContext& context);
// Reads the camera's wireless settings into the wizard state.
OperationResult GetWLan(OperationContext& context);
// Writes the camera record's network settings.
OperationResult SetBasic(OperationContext& context);
// Sends the administrator ID with the new password, both enciphered by the template.
OperationResult ChangeIDPWD(OperationContext& context);
// ChangeIDPWD, and when it reports a refusal or no answer, a sign-in with the new password to
// learn what the camera holds: a lost answer or a duplicated request can hide a change that took
// effect. kSuccess when the camera takes the new password (adminPassword then is the new one);
// the change's own error when it still refuses the new one; kFailed with ErrorDetail::kNoAnswer
// when even the sign-in went unanswered, so the change may or may not have been applied.
struct PasswordChange
{
    OperationResult result;
    bool confirmedBySignIn; // the change reported failure, the sign-in showed it took effect
};
PasswordChange ChangePasswordConfirmed(OperationContext& context);
// Writes the wizard's wireless settings.
OperationResult SetWLan(OperationContext& context);
// Restarts the camera.
OperationResult Reset(OperationContext& context);
