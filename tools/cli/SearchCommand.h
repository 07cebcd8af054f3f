// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tools/cli/CliCommand.h"

#include <string_view>

// quillane-cli search: one camera search as the wizard runs it, and what it found.
int RunSearchCommand(const CliArguments& args);

// The 4096 stated here is checked against SearchMerge::kMaxCameras by the static_assert in
// SearchCommand.cpp. The exit code 7 has the same value as kExitNothingSent, which
// RunSearchCommand returns when ReportUnsent finds no request sent.
inline constexpr std::string_view kSearchUsage =
    "search [--json] [--time] [--diag] [--search-time MS] [--repeats N]\n"
    "                      Searches every adapter and lists the cameras that answer, 4096 at the\n"
    "                      most. On standard error, --time adds how many answered and how long it\n"
    "                      took, --diag what each adapter sent, had refused (with the system's\n"
    "                      reason), heard, accepted and dropped; with --json, --diag prints an\n"
    "                      object {\"cameras\": [...], \"adapters\": [...]} instead of the list.\n"
    "                      An adapter on which no request could be sent is named on standard\n"
    "                      error with the reason. Exit code 0 when a request went out (whether or\n"
    "                      not a camera answered), 7 when none could be sent at all, 2 for a\n"
    "                      usage error.";
