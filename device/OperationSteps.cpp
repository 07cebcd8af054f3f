// SPDX-License-Identifier: Apache-2.0
#include "device/OperationSteps.h"

#include "device/CDeviceManager.h"
#include "device/DatagramHeader.h"
#include "device/Exchange.h"
#include "device/NetworkText.h"
#include "device/ReplyMatch.h"
#include "device/WizardState.h"
#include "engine/Base64.h"
#include "engine/TemplateEngine.h"
#include "platform/AnsiCodePage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace DeviceProtocol;

namespace {

// Base64 of the 8-bit text, cut to the field; a 64-character text fills it without a terminator.
void PutCredential(uint8_t* field, std::u16string_view text)
{
    // The text is converted to the code page before Base64, the same conversion that FitsSignIn
    // measures.
    const std::string encoded = Base64Encode(Utf16ToAnsi(text));
    // Encoded text longer than the field is cut. A shorter text leaves the rest of the field at
    // the zeros of the freshly filled request.
    std::copy_n(encoded.begin(), std::min(encoded.size(), kCredentialFieldSize), field);
}

} // namespace

bool FitsSignIn(std::u16string_view text)
{
    return Utf16ToAnsi(text).size() <= kLongestSignInText;
}

void TargetChosenCamera(OperationContext& context)
{
    const CameraInfo& camera = context.state.camera;
    context.TargetMac = ParseMac(camera.macText);
    context.TargetMacText = camera.macText;
    // A non-empty ipCopy is preferred; ip is used only when ipCopy is empty.
    context.TargetIp = camera.ipCopy.empty() ? camera.ip : camera.ipCopy;
    // The requests leave from the adapter entry recorded with the camera.
    context.operationAdapterEntry = camera.adapterEntry;
}

bool LoadOperationTemplate(OperationContext& context, const OperationSpec& operation)
{
    // The template is loaded into the manager's one engine. SendOperation, DecodeReply and the
    // read step all work on that same engine afterwards.
    TemplateEngine& engine = context.manager.Engine();
    if (!engine.LoadTemplateFile(context.manager.TemplateFolder(), operation.templateName))
        return false;
    engine.ClearFields();
    engine.ResetFields();
    engine.ParseTemplate(u"\r\n");
    return true;
}

OperationResult SendOperation(OperationContext& context, const OperationSpec& operation)
{
    CDeviceManager& manager = context.manager;
    TemplateEngine& engine = manager.Engine();
    std::span<const uint8_t> fields;
    // Only operations that encode fields append a body after the credentials. Others send the two
    // credential fields alone.
    if (operation.encodesFields) {
        engine.EncodeRequest();
        fields = engine.EncodedBody();
    }
    const size_t bodyLength = kCredentialsSize + fields.size();
    // This check comes before NextSequence, so a request refused as kTooLong uses up no sequence
    // number.
    if (kHeaderSize + bodyLength > operation.requestLength) {
        std::fprintf(stderr,
                     "%.*s: the encoded fields (%zu bytes) do not fit the %zu-byte request; nothing sent\n",
                     static_cast<int>(operation.name.size()), operation.name.data(), fields.size(),
                     operation.requestLength);
        return OperationResult::kTooLong;
    }

    // The request always has the operation's fixed length. Bytes past the body stay zero, and
    // bodyLength counts only the credentials and fields.
    std::vector<uint8_t> request(operation.requestLength, 0);
    const DatagramHeader header{.magic = kRequestMagic,
                                .sequence = manager.NextSequence(),
                                .opcode = operation.opcode,
                                .mac = context.TargetMac,
                                .ip = ParseAddress(context.TargetIp),
                                .checkOrStatus = kCheckWord,
                                .word = context.protocolWord,
                                .bodyLength = static_cast<uint16_t>(bodyLength)};
    std::ranges::copy(header.Pack(), request.begin());
    uint8_t* body = &request[kHeaderSize];
    PutCredential(body, context.state.adminId);
    PutCredential(body + kCredentialFieldSize, context.state.adminPassword);
    std::copy(fields.begin(), fields.end(), body + kCredentialsSize);

    std::vector<uint8_t> reply;
    // The call goes through the context's exchanger, so tests and the fuzz target can replace the
    // network. The stop token is passed so that a stop ends it with kExchangeStopped.
    const OperationResult code = context.exchange(manager, context.operationAdapterEntry, request, reply,
                                                  operation.largestReply, operation.tries, context.stop);
    if (code != OperationResult::kSuccess)
        return code;
    // Only after a successful exchange does the manager's currentIndex become -1 and the engine
    // get the reply's status area. A failure leaves both untouched.
    manager.currentIndex = -1;
    engine.LoadReply(StatusArea(reply));
    return code;
}

StatusBlock ReadStatusBlock(const OperationContext& context)
{
    // The engine's packet buffer holds this reply only after SendOperation succeeded.
    return StatusBlock::Unpack(context.manager.Engine().PacketBuffer());
}

OperationResult StatusFailure(OperationContext& context, const StatusBlock& block, bool refusedForOthers)
{
    // Both refusal statuses are returned as they are, whatever refusedForOthers says, and set no
    // detail.
    if (block.status == ReplyStatus::kRefused)
        return OperationResult::kRefused;
    if (block.status == ReplyStatus::kRefusedOther)
        return OperationResult::kRefusedOther;
    // The camera's detail is taken only when the body is long enough to hold it. Otherwise
    // errorDetail keeps the 0 that RunOperation set.
    if (block.bodyLength >= kDetailBodySize)
        context.errorDetail = static_cast<int32_t>(block.detail);
    return refusedForOthers ? OperationResult::kRefused : OperationResult::kFailed;
}

void WaitAsAsked(OperationContext& context, const StatusBlock& block)
{
    // Any other body length or action returns at once, without waiting.
    if (block.bodyLength != kWriteReplyBodySize || (block.action != 1 && block.action != 2))
        return;
    // A request for 300000 ms is cut to 120000 ms.
    const std::chrono::milliseconds wait(std::min(block.waitMs, kLongestWaitMs));
    // An injected sleeper replaces the stoppable wait, so a stop does not cut it short.
    if (context.sleep)
        context.sleep(wait);
    else
        SleepUnlessStopped(wait, context.stop);
}

OperationResult RunOperation(OperationContext& context, const OperationSpec& operation,
                             const FieldStep& setFields, const ReadStep& readFields, bool refusedForOthers)
{
    // Cleared first, so a failure never reports the detail of an earlier operation.
    context.errorDetail = 0;
    TargetChosenCamera(context);
    // An operation with no template name skips loading and works on whatever the engine already
    // holds.
    if (!operation.templateName.empty() && !LoadOperationTemplate(context, operation))
        return OperationResult::kTemplateMissing;
    if (setFields)
        setFields(context);
    const OperationResult code = SendOperation(context, operation);
    // kTemplateMissing and kTooLong pass through unchanged, keeping the fact that nothing reached
    // the camera.
    if (NothingSent(code))
        return code;
    if (code == OperationResult::kExchangeStopped)
        return OperationResult::kStopped;
    // Every other exchange result, such as kNoAnswer or a socket failure, becomes kFailed. The
    // exact exchange result is not kept.
    if (code != OperationResult::kSuccess) {
        context.errorDetail = ErrorDetail::kNoAnswer;
        return OperationResult::kFailed;
    }
    const StatusBlock block = ReadStatusBlock(context);
    if (block.status != ReplyStatus::kAccepted)
        return StatusFailure(context, block, refusedForOthers);
    // Decode mode 0 marks a write. Its reply is not decoded; only its wait request is honoured.
    if (operation.decodeMode == 0) {
        WaitAsAsked(context, block);
        // A wait cut short: the camera has not finished with the write.
        return context.stop.stop_requested() ? OperationResult::kStopped : OperationResult::kSuccess;
    }
    // An accepted reply with no body succeeds without the read step being called.
    if (block.bodyLength == 0)
        return OperationResult::kSuccess;
    context.manager.Engine().DecodeReply(operation.decodeMode);
    return readFields ? readFields(context) : OperationResult::kSuccess;
}
