// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tools/cli/CliCommand.h"

// quillane-cli plan: sets up many cameras from a CSV file, each confirmed by a search afterwards.
int RunPlanCommand(const CliArguments& args);

// Usage text for plan, printed as it stands. Each line after the first is indented 22 spaces so
// that the description sits in one column under the option list, as in the search usage. The exit
// code 7 named here has the same value as kExitNothingSent in SearchReport.h. The text describes
// what RunPlanCommand does with the table, the record and the exit codes, so a change to either
// one needs the same change in the other.
inline constexpr std::string_view kPlanUsage =
    "plan FILE.csv [--dry-run] [--json] [--id ID] [--password PWD |\n"
    "                      --password-file FILE | --password-env VAR | --password-stdin]\n"
    "                      [--interface NAME] [--timeout MS] [--search-time MS] [--templates DIR]\n"
    "                      Sets up the cameras of a table, one row per camera. Its first line\n"
    "                      names the columns: mac, and any of name, dhcp (1/0), ip, mask, gateway,\n"
    "                      dns1, dns2, new_password, id, password. Empty cells keep the camera's\n"
    "                      value; id and password default to the options. A camera that signs\n"
    "                      in with its row's new password keeps it, so a rerun leaves alone the\n"
    "                      cameras that hold their rows. --dry-run prints what would change\n"
    "                      (writing nothing); otherwise every camera is written in turn (a camera's\n"
    "                      asked wait runs while the next ones are written) and all are confirmed\n"
    "                      by one search after the last wait. The file is CSV UTF-8; lines that\n"
    "                      start with # are comments, counted in the output. Rows are numbered by\n"
    "                      the line they start on. Passwords are never printed. A run that writes\n"
    "                      keeps a record of each camera's outcome as it comes, without passwords,\n"
    "                      under $XDG_STATE_HOME/quillane (~/.local/state/quillane) and names it\n"
    "                      on standard error; the record is a plan: given back to plan, it\n"
    "                      finishes an interrupted job and leaves alone the cameras that are done\n"
    "                      (one whose new password the record cannot show set is refused: give\n"
    "                      the plan with the password for it). Exit code 0 when\n"
    "                      every row is confirmed (or, dry, would go on), 1 otherwise, 2 for a\n"
    "                      file or option that cannot be used, 7 when the search could send no\n"
    "                      request at all.";
