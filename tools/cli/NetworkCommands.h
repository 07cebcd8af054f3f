// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tools/cli/CameraCommand.h"

// quillane-cli set-network, set-password, reset: the writes of the network apply.
int RunSetNetworkCommand(const CliArguments& args);
// Each returns the command's exit code. Usage errors and failures are reported on standard error
// before returning.
int RunSetPasswordCommand(const CliArguments& args);
int RunResetCommand(const CliArguments& args);

// Help text for the command list. Continuation lines are indented so that the description lines up
// under the usage column of the other commands.
inline constexpr std::string_view kSetNetworkUsage =
    "set-network CAMERA-OPTIONS (--dhcp | --ip IP [--mask MASK]\n"
    "                      [--gateway GW] [--dns1 DNS] [--dns2 DNS]) [--name NAME]\n"
    "                      [--webport PORT] [--verify] [--allow-in-use]\n"
    "                      Writes the camera's network settings; omitted values keep the camera's.\n"
    "                      --verify searches again after the apply and compares what the camera\n"
    "                      answers with what was set. NAME must be text the camera can\n"
    "                      store: Windows-1252 characters (accented Latin letters and the euro\n"
    "                      sign, not Greek letters), no control characters, and no more than\n"
    "                      the name field holds (63 characters). An IP that another device on\n"
    "                      the link answers for (asked by ARP) is refused, naming its MAC, unless\n"
    "                      --allow-in-use is given; one outside this PC's subnets is not checked.";
// The new password is a value option of its own, alongside the current password's --password
// options.
inline constexpr std::string_view kSetPasswordUsage =
    "set-password CAMERA-OPTIONS --new-password PWD\n"
    "                      Changes the administrator password; the new one may also come from\n"
    "                      --new-password-file, -env or -stdin.";
inline constexpr std::string_view kResetUsage = "reset CAMERA-OPTIONS\n"
                                                "                      Restarts the camera.";
