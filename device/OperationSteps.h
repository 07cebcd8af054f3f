// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationContext.h"
#include "device/OperationTable.h"
#include "device/StatusBlock.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The steps that every camera operation shares.

// Whether a sign-in text reaches the camera whole. A longer password could be set by ChangeIDPWD
// but never presented again, which would lock the administrator out.
bool FitsSignIn(std::u16string_view text);

// Copies the chosen camera's MAC, address and the adapter that heard it into the context's target.
void TargetChosenCamera(OperationContext& context);

// Loads and parses the operation's template; false when the file cannot be opened.
bool LoadOperationTemplate(OperationContext& context, const OperationSpec& operation);

// Builds the request (credentials, then the encoded fields for writing operations), runs the
// exchange and, on success, leaves the status block and body in the reply buffer. Returns the
// exchange's result, or kTooLong when the encoded fields do not fit the request.
OperationResult SendOperation(OperationContext& context, const OperationSpec& operation);

StatusBlock ReadStatusBlock(const OperationContext& context);

// Status 2 gives kRefused, 3 kRefusedOther, anything else kFailed (or kRefused with
// refusedForOthers); sets the detail.
OperationResult StatusFailure(OperationContext& context, const StatusBlock& block,
                              bool refusedForOthers = false);

// A write the camera accepted with a 16-byte body may ask for a wait (actions 1 and 2).
void WaitAsAsked(OperationContext& context, const StatusBlock& block);

// Sets the fields a request sends, after the template is loaded.
using FieldStep = std::function<void(OperationContext&)>;
// Reads an accepted reply's decoded body; returns kSuccess or why not.
using ReadStep = std::function<OperationResult(OperationContext&)>;

// The common procedure of an operation: target, template, fields, exchange, then the status;
// an accepted reply with a body is decoded and read, an accepted write waits as the camera asks.
// A failed exchange gives kFailed with ErrorDetail::kNoAnswer; refusedForOthers makes other failure
// statuses kRefused. A stop (context.stop) gives kStopped, also when it cut short a wait after an
// accepted write.
OperationResult RunOperation(OperationContext& context, const OperationSpec& operation,
                             const FieldStep& setFields = {}, const ReadStep& readFields = {},
                             bool refusedForOthers = false);

// The longest wait a camera may ask for; longer requests are cut to it.
inline constexpr uint32_t kLongestWaitMs = 120000;
