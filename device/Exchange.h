// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/OperationResult.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

class CDeviceManager;

// Broadcasts request (header and body) from the manager's adapter entry adapterEntry (none when
// it names no entry) and waits for the camera's answer: magic, sequence number, MAC and opcode of the
// request. Each datagram is judged on its own, so strays before the answer do not hide it; an answer to the
// same sequence number from another camera ends the tries. A try lasts the manager's receive time-out from
// its send, however many strays arrive. On success reply holds the answer, cut to largestReply bytes.
// Results: kSuccess, kNoAnswer, kOpenFailed to kReceiveFailed, kExchangeStopped. The manager's
// lastError is set alongside (0 on success). A stop is noticed before every send and within
// kStopCheck while waiting; nothing is sent after it.
OperationResult Exchange(CDeviceManager& manager, int32_t adapterEntry, std::span<const uint8_t> request,
                         std::vector<uint8_t>& reply, size_t largestReply, int tries,
                         const std::stop_token& stop = {});

inline constexpr std::chrono::milliseconds kStopCheck{100};
