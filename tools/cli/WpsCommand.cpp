// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/WpsCommand.h"

#include "device/WpsOperations.h"
#include "device/WpsPin.h"
#include "platform/TerminalText.h"
#include "platform/Utf8.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How often a polled phase asks the camera and how long it may take; RunWpsCommand fills both from
// --interval and --limit, whose defaults there are these same values.
struct Pacing
{
    std::chrono::milliseconds interval{1000};
    std::chrono::seconds limit{120};
};

using Step = OperationResult (*)(OperationContext&);

// Polls until the camera is done: kSuccess or a failure, or nothing when the phase ran out of time.
std::optional<OperationResult> PollPhase(OperationContext& context, Step poll, const Pacing& pacing)
{
    const auto start = Clock::now();
    for (;;) {
        const OperationResult result = poll(context);
        if (result != OperationResult::kAskAgain)
            return result;
        // The check looks one sleep ahead, so a phase never sleeps past its limit. With 1000 ms
        // and 120 s, a kAskAgain at 119.5 s ends the phase instead of waking at 120.5 s. Each call
        // starts its own clock, so the two polled phases of a join can together take about twice
        // the limit.
        if (Clock::now() - start + pacing.interval > pacing.limit)
            return std::nullopt;
        std::this_thread::sleep_for(pacing.interval);
    }
}

// Reports the failing step and the camera's error text on standard error, and turns the result
// into the process exit code.
int Failed(const char* step, OperationResult code, int32_t detail)
{
    std::cerr << "quillane-cli: wps: " << step << ": " << OperationErrorText(code, detail) << "\n";
    return ExitCode(code);
}

// The join as the WPS page runs it; kGoOn when the camera joined, else the exit code (reported).
int Join(OperationContext& context, WpsValues& wps, const Pacing& pacing, bool json)
{
    OperationResult code = OperationResult::kSuccess;
    // A fresh PIN for either mode; only PIN mode shows it.
    wps.pin = GenerateWpsPin();
    if ((code = QueryWPS(context, wps)) != OperationResult::kSuccess)
        return Failed("QueryWPS", code, context.errorDetail);
    if ((code = InitWPS(context, wps)) != OperationResult::kSuccess)
        return Failed("InitWPS", code, context.errorDetail);
    // The PIN is flushed at once because the polling below can block for up to the limit; in JSON
    // mode it appears only in the final object.
    if (wps.mode == WpsMethod::Pin && !json)
        std::cout << "PIN " << ToUtf8(wps.pin) << ": enter it at the access point\n" << std::flush;

    struct Phase
    {
        const char* name;
        Step run;
        bool polled;
    };
    // The phases run in this order, and the first that fails or times out ends the join. SendWPS
    // is called once; the two others go through PollPhase.
    for (const Phase& step : {Phase{"PollWPSInf", PollWPSInf, true}, Phase{"SendWPS", SendWPS, false},
                              Phase{"PollWPSStatus", PollWPSStatus, true}}) {
        const std::optional<OperationResult> done =
            step.polled ? PollPhase(context, step.run, pacing) : step.run(context);
        if (!done) {
            std::cerr << "quillane-cli: wps: " << step.name << ": the camera did not finish within "
                      << pacing.limit.count() << " s\n";
            // A timeout has no camera error to report, so it is printed here and given the exit
            // number of a plain failure.
            return ResultNumber(OperationResult::kFailed);
        }
        code = *done;
        if (code != OperationResult::kSuccess)
            return Failed(step.name, code, context.errorDetail);
    }
    return kGoOn;
}

} // namespace

int RunWpsCommand(const CliArguments& args)
{
    CameraOptions options;
    int code = ParseCameraOptions("wps", args, {"--interval", "--limit"}, {"--pbc", "--pin"}, options);
    if (code != kGoOn)
        return code;
    // Equal counts mean both flags or neither, and either case is refused.
    if (options.flags.count("--pbc") == options.flags.count("--pin"))
        return CliError("wps: give either --pbc or --pin");
    int32_t interval = 1000;
    int32_t limit = 120;
    if (!IntOption("wps", options, "--interval", interval) || !IntOption("wps", options, "--limit", limit))
        return kExitUsage;
    // An interval of 0 passes this check and makes PollPhase ask again without pausing; the limit
    // needs at least one second.
    if (interval < 0 || limit <= 0)
        return CliError("wps: --interval and --limit must be positive");
    const Pacing pacing{std::chrono::milliseconds(interval), std::chrono::seconds(limit)};

    CameraSession session;
    if ((code = session.Open("wps", options)) != kGoOn)
        return code;
    WpsValues wps;
    // Exactly one of the two flags is set at this point, so PushButton means --pbc was given.
    wps.mode = options.flags.count("--pin") ? WpsMethod::Pin : WpsMethod::PushButton;
    if ((code = Join(session.Context(), wps, pacing, options.json)) != kGoOn)
        return code;
    const std::string mac = ToUtf8(session.State().camera.macText);
    if (options.json)
        std::cout << "{\"mac\": " << JsonString(mac) << ", \"mode\": \""
                  << (wps.mode == WpsMethod::Pin ? "pin" : "pbc") << "\", \"pin\": " << JsonText(wps.pin)
                  << ", \"pbcSupported\": " << wps.pbcSupported << ", \"pinSupported\": " << wps.pinSupported
                  << ", \"joined\": true}\n";
    else
        std::cout << TerminalText(mac) << " joined the wireless network by WPS\n";
    return 0;
}
