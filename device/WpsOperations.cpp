// SPDX-License-Identifier: Apache-2.0
#include "device/WpsOperations.h"

#include "device/CDeviceManager.h"
#include "device/OperationSteps.h"
#include "engine/DecimalText.h"
#include "engine/TemplateEngine.h"

namespace {

// A failed exchange that is not retried: its result, ErrorDetail::kNoAnswer as detail when the
// manager's last error is positive.
OperationResult ExchangeFailure(OperationContext& context, OperationResult code)
{
    // Any positive last error from the manager becomes ErrorDetail::kNoAnswer, while zero or a
    // negative one is kept as the detail unchanged; the code passed in is always returned as
    // given.
    const int32_t lastError = context.manager.lastError();
    context.errorDetail = lastError > 0 ? ErrorDetail::kNoAnswer : lastError;
    return code;
}

// Loads the template, sets the fields and sends the request; kSuccess when the exchange succeeded.
OperationResult Send(OperationContext& context, const OperationSpec& operation,
                     const FieldStep& setFields = {})
{
    // Cleared first so that a step which succeeds carries no detail left over from an earlier
    // step.
    context.errorDetail = 0;
    TargetChosenCamera(context);
    // A missing template ends the step before any field is set or anything is sent.
    if (!LoadOperationTemplate(context, operation))
        return OperationResult::kTemplateMissing;
    // An empty field step sets nothing, so the template goes out with the values it was loaded
    // with.
    if (setFields)
        setFields(context);
    return SendOperation(context, operation);
}

// A write step: any status but 0 is a failure whose detail is the status.
OperationResult WriteStep(OperationContext& context, const OperationSpec& operation,
                          const FieldStep& setFields = {})
{
    const OperationResult code = Send(context, operation, setFields);
    // Results for which NothingSent holds go back as they are, with errorDetail left at 0.
    if (NothingSent(code))
        return code;
    if (code != OperationResult::kSuccess)
        return ExchangeFailure(context, code);
    // The exchange got through, so the camera's status decides: anything but accepted becomes
    // kFailed with that status as the detail.
    const StatusBlock block = ReadStatusBlock(context);
    if (block.status != ReplyStatus::kAccepted) {
        context.errorDetail = block.status;
        return OperationResult::kFailed;
    }
    return OperationResult::kSuccess;
}

// A poll: lost or unanswered polls and status 257 ask again.
OperationResult PollStep(OperationContext& context, const OperationSpec& operation)
{
    const OperationResult code = Send(context, operation);
    if (NothingSent(code))
        return code;
    // Unlike WriteStep, a lost answer or one from other devices is not a failure here but a reason
    // to poll again.
    if (code == OperationResult::kOtherAnswers || code == OperationResult::kNoAnswer)
        return OperationResult::kAskAgain;
    if (code != OperationResult::kSuccess)
        return ExchangeFailure(context, code);
    const StatusBlock block = ReadStatusBlock(context);
    // The pending status means the camera has not finished yet; the caller repeats the poll.
    if (block.status == ReplyStatus::kPending)
        return OperationResult::kAskAgain;
    if (block.status != ReplyStatus::kAccepted) {
        context.errorDetail = block.status;
        return OperationResult::kFailed;
    }
    // The reply is decoded only when the operation names a decode mode and the reply has a body.
    if (operation.decodeMode != 0 && block.bodyLength > 0)
        context.manager.Engine().DecodeReply(operation.decodeMode);
    return OperationResult::kSuccess;
}

} // namespace

OperationResult QueryWPS(OperationContext& context, WpsValues& wps)
{
    // A fresh run starts without the key material of an earlier one.
    const auto clearKeys = [](OperationContext& c) { c.manager.Engine().Keys().ClearSlots(); };
    // Push-button support is required: without it the query fails with kNoPushButton even if the
    // camera offers PIN, and pinSupported is then not read.
    const auto readSupport = [&wps](OperationContext& c) {
        TemplateEngine& engine = c.manager.Engine();
        engine.DumpFields(u"\r\n");
        wps.pbcSupported = DecimalTextToInt(engine.GetField(u"WPS_PBC"));
        if (wps.pbcSupported == 0) {
            c.errorDetail = ErrorDetail::kNoPushButton;
            return OperationResult::kFailed;
        }
        wps.pinSupported = DecimalTextToInt(engine.GetField(u"WPS_PIN"));
        return OperationResult::kSuccess;
    };
    // RunOperation takes the key clearing and the support reading as its two steps.
    return RunOperation(context, Operations::kQueryWPS, clearKeys, readSupport);
}

OperationResult InitWPS(OperationContext& context, const WpsValues& wps)
{
    // Mode carries the method's wire value, 1 for push button and 2 for PIN; PINCODE is set from
    // wps.pin whatever the mode.
    return WriteStep(context, Operations::kInitWPS, [&wps](OperationContext& c) {
        c.manager.Engine().SetFieldInt(u"Mode", WireValue(wps.mode));
        c.manager.Engine().SetFieldText(u"PINCODE", wps.pin);
    });
}

OperationResult PollWPSInf(OperationContext& context)
{
    // Returns kAskAgain until the camera has an answer, so callers repeat it.
    return PollStep(context, Operations::kPollWPSInf);
}

OperationResult SendWPS(OperationContext& context)
{
    // No fields are set, so the request carries only what the template holds.
    return WriteStep(context, Operations::kSendWPS);
}

OperationResult PollWPSStatus(OperationContext& context)
{
    return PollStep(context, Operations::kPollWPSStatus);
}
