// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tools/cli/CliCommand.h"

// quillane-cli plan: sets up many cameras from a CSV file, each confirmed by a search afterwards.
int RunPlanCommand(const CliArguments& args);

inline constexpr std::string_view kPlanUsage =
    "plan FILE.csv [--dry-run] [--json] [--id ID] [--password PWD |\n"
    "                      --password-file FILE | --password-env VAR | --password-stdin]\n"
    "                      [--interface NAME] [--timeout MS] [--search-time MS] [--templates DIR]\n"
    "                      Sets up the cameras of a table, one row per camera. Its first line\n"
    "                      names the columns: mac, and any of name, dhcp (1/0), ip, mask, gateway,\n"
    "                      dns1, dns2, new_password, id, password. Empty cells keep the camera's\n"
    "                      value; id and password default to the options. --dry-run prints what\n"
    "                      would change; otherwise every camera is written in turn (a camera's\n"
    "                      asked wait runs while the next ones are written) and all are confirmed\n"
    "                      by one search after the last wait. Rows are numbered by their line.\n"
    "                      Passwords are never printed. Exit code 0 when every row is confirmed\n"
    "                      (or, dry, would go on), 1 otherwise, 2 for a file or option that\n"
    "                      cannot be used, 7 when the search could send no request at all.";
