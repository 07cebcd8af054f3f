// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraInfo.h"
#include "device/OperationContext.h"
#include "device/SettingsConfirmation.h"
#include "site/PlanFile.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class CDeviceManager;

// Sets up many cameras at once, one plan row each (device/PlanFile.h), for quillane-cli plan and
// the wizard's batch page alike.
//
// Every camera is written in turn, each with the exchanges of the single-camera network apply in
// their order, without waiting out the wait a camera asks for after a write: the next camera is
// written meanwhile, and a camera's own next write goes out once its wait is over. The waits so
// overlap, and one search after the last of them confirms every camera. A row that fails never
// stops the others.

enum class BatchResult
{
    Pending, // not decided yet
    WouldChange,
    Unchanged, // the camera already holds its row: nothing is written to it
    Confirmed,
    Differs,      // confirmation.differences name the settings
    NotSeenAgain, // written, but the camera did not answer the search after
    Refused,      // the row cannot be applied (reason); nothing was sent
    NotFound,     // no camera of that MAC answered the search before (reason)
    Failed,       // code and errorDetail say why; kRefused/kRefusedOther: the camera refused the sign-in
    Stopped,      // a stop came before the row was finished (reason)
};

// "would change", "unchanged", "confirmed", "differs", "not seen again", "refused", "not found",
// "failed", "stopped"; "pending" before a result.
std::string_view BatchResultName(BatchResult result);

// What a row is doing now, for progress.
enum class BatchStage
{
    Queued,
    Writing,
    Waiting,    // written; the camera's asked wait runs
    Confirming, // the search that confirms the cameras runs
    Done,       // result is final
};

struct BatchOutcome
{
    BatchStage stage = BatchStage::Queued;
    BatchResult result = BatchResult::Pending;
    std::string reason; // Refused, NotFound, Stopped
    OperationResult code = OperationResult::kSuccess;
    int32_t errorDetail = 0;
    // What the row changes: the row's value and the camera's before.
    std::vector<SettingDifference> changes;
    bool passwordChanges = false;
    // The row has a new password and the camera signs in with it already: the password is left
    // as it is, and the writes sign in with it.
    bool newPasswordHeld = false;
    CameraInfo target;                      // the settings written
    bool applied = false;                   // written (perhaps with a lost answer): the confirmation decides
    bool answered = true;                   // false: an applied row's write went unanswered
    std::chrono::milliseconds askedWait{0}; // the longest wait the camera asked for
    SettingsConfirmation confirmation;      // Confirmed, Differs, NotSeenAgain

    // Would change, unchanged or confirmed.
    bool Fine() const;
};

struct BatchSettings
{
    // For the rows without their own id or password.
    std::u16string adminId = u"admin";
    std::u16string adminPassword;
    // Work out what each row would change and write nothing (results WouldChange, Unchanged, ...);
    // only the sign-ins that check new passwords go out.
    bool dryRun = false;
    // Called on the batch's thread whenever a row's stage or result changes; row indexes rows.
    std::function<void(size_t row, const BatchOutcome& outcome)> progress;
    // Honoured between cameras and during waits; an exchange under way ends at its next datagram.
    // Rows not finished by then end Stopped; no confirmation search follows.
    std::stop_token stop;
    // A gentler stop, honoured between cameras: the cameras being written are finished, no other
    // is begun, and no confirmation search follows. Rows not finished end Stopped.
    std::stop_token stopAfterStarted;

    // Seams for tests; the defaults are the product's.
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
    // Waits that long, or less when stop is requested; empty: a wait that the stop cuts short.
    std::function<void(std::chrono::milliseconds)> sleep;
    OperationContext::Exchanger exchange = Exchange;
    // Runs a search on the manager to its end; empty: the manager's own search.
    std::function<void(CDeviceManager&)> search;
};

// Applies the rows to the cameras of the manager's list (the search before must have finished;
// timeouts are the manager's) and confirms them by one search on that manager afterwards. A row
// with refused set, or that CheckPlanRow refuses, is not sent; repeated MACs are the caller's to
// refuse (ParsePlan does). The camera of a row with a new password is first signed in to with it,
// a dry run's too: when that works the password is not changed again. The outcomes are in the
// order of rows. Blocks the calling thread for the whole batch.
std::vector<BatchOutcome> ApplyBatch(CDeviceManager& manager, const std::vector<PlanRow>& rows,
                                     const BatchSettings& settings);

// Runs a search on the manager and waits for its end.
void SearchToEnd(CDeviceManager& manager);
