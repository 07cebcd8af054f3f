// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/DeviceProtocol.h"
#include "device/Exchange.h"
#include "device/NetworkText.h"
#include "device/OperationResult.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

class CDeviceManager;
struct WizardState;

// What a page hands to a camera operation. The context does not own the state or the manager.
struct OperationContext
{
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    using Exchanger = std::function<OperationResult(
        CDeviceManager&, int32_t adapterEntry, std::span<const uint8_t> request, std::vector<uint8_t>& reply,
        size_t largestReply, int tries, const std::stop_token& stop)>;

    WizardState& state;
    CDeviceManager& manager;
    // The operation target: the chosen camera's MAC and address, and the adapter entry whose
    // address the requests go out from. Each operation copies it from the state as it starts
    // (TargetChosenCamera), so it lives with the thread that runs the operation.
    MacBytes TargetMac{};
    std::u16string TargetMacText{};
    std::u16string TargetIp = u"192.168.0.20";
    int32_t operationAdapterEntry = -1;
    uint16_t protocolWord = DeviceProtocol::kProtocolWord;
    // 0, ErrorDetail::kNoAnswer, ErrorDetail::kNoPushButton or the camera's own detail number.
    int32_t errorDetail = 0;
    // Asked from another thread, ends the operation at its next datagram or wait: nothing more is
    // sent, and what it returns is not to be taken as done.
    std::stop_token stop{};
    // Waits after a write as the camera asks; empty: a wait that a stop cuts short. Tests record
    // instead of sleeping.
    Sleeper sleep{};
    // Sends a request and waits for the answer; the fuzz target puts a scripted peer here.
    Exchanger exchange = Exchange;
};

// Sleeps for wait, or until stop is requested, whichever comes first.
inline void SleepUnlessStopped(std::chrono::milliseconds wait, const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    woken.wait_for(lock, stop, wait, [] { return false; });
}
