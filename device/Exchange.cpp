// SPDX-License-Identifier: Apache-2.0
#include "device/Exchange.h"

#include "device/CDeviceManager.h"
#include "device/CUT_WSClient.h"
#include "device/DeviceProtocol.h"
#include "device/ReplyMatch.h"

#include <algorithm>
#include <chrono>

using namespace DeviceProtocol;

namespace {

using R = OperationResult;

// The outcome of one send and listen; a true lastTry makes Exchange stop trying, which happens on
// an answer, on a stop, or after another camera replied.
struct TryResult
{
    OperationResult code;
    bool lastTry; // an answer to this sequence number came from another camera
};

TryResult OneTry(CDeviceManager& manager, int32_t entry, std::span<const uint8_t> request,
                 std::vector<uint8_t>& reply, size_t largestReply, const std::stop_token& stop)
{
    const std::vector<AdapterAddress> adapters = manager.Adapters();
    // An entry of -1 or one past the table leaves local null, so the socket opens without a chosen
    // local address.
    const AdapterAddress* local = entry >= 0 && static_cast<size_t>(entry) < adapters.size()
                                      ? &adapters[static_cast<size_t>(entry)]
                                      : nullptr;

    CUT_WSClient client;
    // Every try opens a fresh socket. A failure to open, enable broadcast or send returns with
    // lastTry false, so Exchange tries again.
    if (client.OpenDatagram(kBroadcastHost, kPort, local) != CUT_WSClient::kOk)
        return {R::kOpenFailed, false};
    if (!client.EnableBroadcast())
        return {R::kBroadcastFailed, false};
    size_t length = request.size();
    if (client.Send(request.data(), length) != CUT_WSClient::kOk)
        return {R::kSendFailed, false};

    const auto deadline = std::chrono::steady_clock::now() + manager.Timeouts().receive;
    // The buffer holds at least a header, even when largestReply is smaller.
    std::vector<uint8_t> datagram(std::max(largestReply, kHeaderSize));
    bool lastTry = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Receive waits at most kStopCheck, so a stop is seen within that time even while the
        // deadline is still far off.
        if (stop.stop_requested())
            return {R::kExchangeStopped, true};
        // Another camera's answer ends the tries, but the silence of this one is what failed.
        if (left.count() <= 0)
            return {R::kNoAnswer, lastTry};
        // size is reset before each receive, and at least one byte is asked for.
        size_t size = std::min(datagram.size(), std::max<size_t>(largestReply, 1));
        const int code = client.Receive(datagram.data(), size, std::min(left, kStopCheck));
        // A timeout only loops back to check the stop and the deadline again.
        if (code == CUT_WSClient::kTimedOut)
            continue;
        if (code != CUT_WSClient::kOk)
            return {R::kReceiveFailed, lastTry};
        const std::span<const uint8_t> got(datagram.data(), size);
        switch (MatchReply(request, got)) {
        case ReplyMatch::kStray:
            // Datagrams that do not match are ignored, and listening goes on until the deadline.
            break;
        case ReplyMatch::kOtherCamera:
            lastTry = true;
            break;
        case ReplyMatch::kAnswer:
            reply.assign(got.begin(), got.end());
            return {R::kSuccess, true};
        }
    }
}

} // namespace

OperationResult Exchange(CDeviceManager& manager, int32_t adapterEntry, std::span<const uint8_t> request,
                         std::vector<uint8_t>& reply, size_t largestReply, int tries,
                         const std::stop_token& stop)
{
    reply.clear();
    // A request shorter than a header cannot be sent; it counts as a send failure, and nothing
    // goes out.
    if (request.size() < kHeaderSize) {
        manager.setLastError(ResultNumber(R::kSendFailed));
        return R::kSendFailed;
    }
    OperationResult code = R::kNoAnswer;
    // A tries value of zero or less still makes one try.
    for (int attempt = 0; attempt < std::max(tries, 1); ++attempt) {
        if (stop.stop_requested()) {
            code = R::kExchangeStopped;
            break;
        }
        const TryResult result = OneTry(manager, adapterEntry, request, reply, largestReply, stop);
        code = result.code;
        if (result.lastTry)
            break;
    }
    // lastError is 0 after an answer and otherwise holds the number of the last try's result.
    manager.setLastError(code == R::kSuccess ? 0 : ResultNumber(code));
    return code;
}
