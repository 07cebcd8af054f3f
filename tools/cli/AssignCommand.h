// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tools/cli/CliCommand.h"

#include <string_view>

// quillane-cli assign: the static addresses that the batch page would give the cameras found, as
// a plan to review, edit and feed to quillane-cli plan.
int RunAssignCommand(const CliArguments& args);

// The exit codes listed here (0 with the plan, 1 for no room, 2 for usage or a failed address
// check, 7 for nothing sent) describe RunAssignCommand's returns of 0, kExitFailure, CliError and
// kExitNothingSent. The order and skipping rules it states are those of SortCameras and
// MakeBatchRows. Change this text whenever those change, since it is what --help prints after
// "Usage: quillane-cli ".
inline constexpr std::string_view kAssignUsage =
    "assign --start ADDRESS --mask MASK [--gateway ADDRESS]\n"
    "                      [--dns ADDRESS[,ADDRESS]] [--interface NAME] [--timeout MS]\n"
    "                      [--search-time MS] [--templates DIR]\n"
    "                      Searches, then prints a plan (CSV: mac, name, dhcp, ip, mask, gateway,\n"
    "                      dns1, dns2) that gives every camera found a static address, from\n"
    "                      --start on, as the wizard's batch page does: in the list's order (by\n"
    "                      address as a number, cameras without one last, then by MAC), skipping\n"
    "                      every address that page skips (held by a camera, this PC, the gateway\n"
    "                      or a DNS server, or answering ARP for another device on the link; the\n"
    "                      subnet's network and broadcast addresses). The same cameras give the\n"
    "                      same plan, in whatever order they answer. A gateway or DNS server left\n"
    "                      out is none. Nothing is sent to the cameras. Exit\n"
    "                      code 0 with the plan, 1 when the subnet has too few free addresses, 2\n"
    "                      for a usage error or an address that fails its check, 7 when the\n"
    "                      search could send no request at all.";
