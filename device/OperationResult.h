// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <iosfwd>

// What an exchange, a search pass or a camera operation comes to. People see these numbers in
// messages and as exit codes, so each keeps its value; ResultNumber gives it.
enum class OperationResult : int
{
    kSuccess = -1,
    kAskAgain = -2,       // a WPS poll: the camera has not finished yet
    kOtherAnswers = 0,    // an exchange: answers came, none from this camera
    kTemplateMissing = 1, // nothing was sent
    kNoAnswer = 3,        // an exchange: no answer in any try
    kOpenFailed = 12,     // the socket could not be opened or bound
    kBroadcastFailed = 13,
    kSendFailed = 14, // for a search pass: no request could go out
    kReceiveFailed = 15,
    kSearchEnded = 15, // a search pass that listened to its end
    // Stop was requested during an exchange; the answer, if any, was not waited for.
    kExchangeStopped = 16,
    kRefused = 18,
    kRefusedOther = 29,
    kFailed = 30, // see the operation's error detail
    // A stop ended the operation before the camera had finished: not done.
    kStopped = 31,
    // The encoded values do not fit the camera's fixed request; nothing was sent.
    kTooLong = 32,
};

constexpr int ResultNumber(OperationResult result)
{
    return static_cast<int>(result);
}

// Results that mean the request never left: nothing can have changed on the camera.
constexpr bool NothingSent(OperationResult result)
{
    return result == OperationResult::kTemplateMissing || result == OperationResult::kTooLong;
}

// The number, as messages show it.
std::ostream& operator<<(std::ostream& out, OperationResult result);

// The error detail that goes with kFailed, besides the camera's own numbers.
namespace ErrorDetail {
inline constexpr int32_t kNoAnswer = 1500;
inline constexpr int32_t kNoPushButton = 1501;
} // namespace ErrorDetail
