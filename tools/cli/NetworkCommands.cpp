// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/NetworkCommands.h"

#include "device/AddressChecks.h"
#include "device/ApplySequence.h"
#include "device/CDeviceManager.h"
#include "device/DeviceOperations.h"
#include "device/MacText.h"
#include "device/NameChecks.h"
#include "device/OperationSteps.h"
#include "platform/ProgramFolder.h"
#include "platform/TerminalText.h"
#include "platform/Utf8.h"
#include "site/AddressProbe.h"
#include "site/FoundCameras.h"

#include <iostream>
#include <optional>

namespace {

// The camera's current value as the page shows it: an unset address reads as empty.
std::u16string Current(const std::u16string& value)
{
    // The camera reports an unset address as 0.0.0.0. Turning that into empty makes it read as
    // left out, just as on the page, so it is never checked as a real address.
    return value == u"0.0.0.0" ? std::u16string() : value;
}

std::u16string Given(const CameraOptions& options, const std::string& name, const std::u16string& current)
{
    return options.values.count(name) ? FromUtf8(options.Value(name)) : Current(current);
}

// Checks the static set-up as the network page does; false (reported) at the first bad value.
bool ApplyStatic(const CameraOptions& options, CameraInfo& camera)
{
    // The five fields are built in the order ip, mask, gateway, dns1, dns2. The names, flags and
    // values tables below are indexed by the failed field in that same order, so they must keep
    // it.
    const StaticAddress input{Given(options, "--ip", camera.ip), Given(options, "--mask", camera.mask),
                              Given(options, "--gateway", camera.gateway),
                              Given(options, "--dns1", camera.dns1), Given(options, "--dns2", camera.dns2)};
    const StaticAddressCheck check = CheckStaticAddress(input);
    if (check.failed) {
        static const char* const names[] = {"IP address", "subnet mask", "gateway", "primary DNS",
                                            "secondary DNS"};
        static const char* const flags[] = {"--ip", "--mask", "--gateway", "--dns1", "--dns2"};
        // Index 2 is the gateway, which is the only field whose message adds that it is judged
        // against the address and mask.
        const auto field = static_cast<size_t>(*check.failed);
        const std::u16string* const values[] = {&input.ip, &input.mask, &input.gateway, &input.dns1,
                                                &input.dns2};
        const std::u16string& value = *values[field];
        // A value left out is the camera's own, which may not suit the new address.
        const std::string source = options.values.count(flags[field])
                                       ? std::string(flags[field])
                                       : "the camera's, give " + std::string(flags[field]);
        CliError("set-network: the " + std::string(names[field]) + " '" + ToUtf8(value) + "' (" + source +
                 ") is not valid" + (field == 2 ? " for the address and mask" : ""));
        return false;
    }
    // The camera in the state is changed only after every field passes. On a failure it is left as
    // it was and nothing is sent.
    StoreStaticAddress(check.normalised, camera);
    camera.dhcp = AddressSource::Static;
    return true;
}

// The outcome of the check of a static IP before it is written to the camera.
enum class AddressCheck
{
    Free,
    NotChecked, // outside this PC's subnets: nothing can say
    InUse,      // reported
};

// Whether anything but this camera holds ip on the link.
AddressCheck CheckAddressInUse(CameraSession& session, const std::u16string& ip)
{
    CDeviceManager& manager = session.Manager();
    // The camera's index is saved around FoundCameras and put back, so the manager stays on this
    // session's camera for the write that follows.
    const int32_t chosen = manager.currentIndex;
    const std::vector<CameraInfo> found = FoundCameras(manager);
    manager.currentIndex = chosen;
    // One address is probed from this PC against the addresses the search found, and at(0) takes
    // its only result.
    const AddressUseResult use = ProbeFromThisPc(FoundAddresses(found))({ip}).at(0);
    switch (use.use) {
    case AddressUse::Free:
        return AddressCheck::Free;
    case AddressUse::NotChecked:
        return AddressCheck::NotChecked;
    case AddressUse::Camera:
        // The probed address is free only if the camera answering for it is this camera, compared
        // by MacKey so that different MAC spellings match. Any other camera holding the address
        // falls through and is reported as in use.
        if (MacKey(use.mac) == MacKey(ToUtf8(session.State().camera.macText)))
            return AddressCheck::Free;
        break;
    // Another device or this PC itself holding the address is reported and refused as well.
    case AddressUse::OtherDevice:
    case AddressUse::ThisPc:
        break;
    }
    std::cerr << "quillane-cli: set-network: " << TerminalText(AddressUseText(ip, use))
              << "; nothing sent (--allow-in-use sets it all the same)\n";
    return AddressCheck::InUse;
}

// The answered flag and the verify outcome are printed only when a verification ran. The
// addressChecked flag appears only when it is false, that is, when the address lay outside this
// PC's subnets.
void PrintNetwork(const CameraInfo& c, bool json, const std::optional<SettingsConfirmation>& verified,
                  bool answered, bool addressChecked)
{
    if (json) {
        std::cout << "{\"mac\": " << JsonText(c.macText) << ", \"name\": " << JsonText(c.name)
                  << ", \"dhcp\": " << WireValue(c.dhcp) << ", \"ip\": " << JsonText(c.ip)
                  << ", \"mask\": " << JsonText(c.mask) << ", \"gateway\": " << JsonText(c.gateway)
                  << ", \"dns1\": " << JsonText(c.dns1) << ", \"dns2\": " << JsonText(c.dns2)
                  << ", \"webPort\": " << c.webPort;
        if (!addressChecked)
            std::cout << ", \"addressChecked\": false";
        if (verified)
            std::cout << ", \"answered\": " << (answered ? "true" : "false")
                      << ", \"verify\": " << ConfirmationJson(*verified);
        std::cout << "}\n";
        return;
    }
    std::cout << "set " << TerminalText(c.macText) << ": name " << TerminalText(c.name) << ", ";
    if (c.dhcp == AddressSource::Dhcp)
        std::cout << "DHCP";
    else
        std::cout << "address " << TerminalText(c.ip) << " mask " << TerminalText(c.mask) << " gateway "
                  << TerminalText(c.gateway) << " DNS " << TerminalText(c.dns1) << " "
                  << TerminalText(c.dns2);
    std::cout << ", web port " << c.webPort << "\n";
    // In text output the unchecked address is said on its own line, in the same words the probe
    // uses for NotChecked.
    if (!addressChecked)
        std::cout << TerminalText(AddressUseText(c.ip, {AddressUse::NotChecked, {}})) << "\n";
}

} // namespace

// Every check that needs no camera runs first: the options, --dhcp against --ip, the web port and
// the name. Only then is the camera searched for, so a bad value exits 2 with nothing sent.
int RunSetNetworkCommand(const CliArguments& args)
{
    CameraOptions options;
    int code = ParseCameraOptions("set-network", args,
                                  {"--ip", "--mask", "--gateway", "--dns1", "--dns2", "--name", "--webport"},
                                  {"--dhcp", "--verify", "--allow-in-use"}, options);
    if (code != kGoOn)
        return code;
    const bool dhcp = options.flags.count("--dhcp") > 0;
    // Exactly one of the two must be given: --dhcp with --ip, or neither of them, fails with one
    // message.
    if (dhcp == (options.values.count("--ip") > 0))
        return CliError("set-network: give either --dhcp or --ip");
    if (dhcp) {
        for (const char* name : {"--mask", "--gateway", "--dns1", "--dns2"}) {
            if (options.values.count(name))
                return CliError(std::string("set-network: ") + name + " goes with --ip, not with --dhcp");
        }
    }
    int32_t webPort = 0;
    // The port is read here so that a non-number fails before the search. It is stored on the
    // camera only when --webport was given.
    if (!IntOption("set-network", options, "--webport", webPort))
        return kExitUsage;
    if (options.values.count("--name")) {
        // The name limit comes from the templates: from --templates when given, else from the
        // tQuillane folder beside the program.
        const std::filesystem::path templates = options.values.count("--templates")
                                                    ? std::filesystem::path(options.Value("--templates"))
                                                    : ProgramFolder() / "tQuillane";
        if (const auto problem =
                CheckCameraName(FromUtf8(options.Value("--name")), CameraNameLimit(templates)))
            return CliError("set-network: --name: " + NameProblemText(*problem) + "; nothing sent");
    }

    CameraSession session;
    if ((code = session.Open("set-network", options)) != kGoOn)
        return code;
    CameraInfo& camera = session.State().camera;
    // With DHCP the camera keeps its stored static fields and only its address source changes.
    if (dhcp)
        camera.dhcp = AddressSource::Dhcp;
    else if (!ApplyStatic(options, camera))
        return kExitUsage;
    // Free stays the value when DHCP is chosen or --allow-in-use is given. The output then claims
    // no unchecked address, because no check was meant to run.
    AddressCheck addressCheck = AddressCheck::Free;
    // The short-circuit means the address is probed only for a static IP without --allow-in-use.
    // Refusal exits with kExitFailure before anything is written.
    if (!dhcp && !options.flags.count("--allow-in-use") &&
        (addressCheck = CheckAddressInUse(session, camera.ip)) == AddressCheck::InUse)
        return kExitFailure;
    if (options.values.count("--name"))
        camera.name = FromUtf8(options.Value("--name"));
    if (options.values.count("--webport"))
        camera.webPort = webPort;

    const bool verify = options.flags.count("--verify") > 0;
    const OperationResult result = ApplyNetwork(session.Context());
    // A write whose answer was lost may have been taken: then the search after it decides.
    const bool answered = result == OperationResult::kSuccess;
    // An unanswered result counts as possibly applied only when the apply state also records that
    // writes were sent.
    const bool unconfirmed = Unanswered(result, session.Context()) && session.State().applyUnconfirmed.writes;
    // Without --verify, any result other than success ends here. A lost answer goes on only with
    // --verify, so that the search decides whether the write took.
    if (!answered && !(unconfirmed && verify))
        return FinishWrite("set-network", result, session.Context().errorDetail);
    std::optional<SettingsConfirmation> verified;
    if (verify)
        verified = session.ConfirmSettings();
    PrintNetwork(camera, options.json, verified, answered, addressCheck != AddressCheck::NotChecked);
    if (!verified)
        return 0;
    // Example: a lost answer whose search finds other settings prints "the answer to the write was
    // lost; " followed by the differences.
    const std::string outcome =
        (answered ? "" : "the answer to the write was lost; ") + ConfirmationText(*verified);
    // A confirmed outcome goes to standard output and only in text, since the JSON already holds
    // it. Any other outcome goes to standard error even with --json.
    if (verified->outcome == SettingsConfirmation::Confirmed) {
        if (!options.json)
            std::cout << TerminalText(outcome) << "\n";
    } else {
        std::cerr << "quillane-cli: set-network: " << TerminalText(outcome) << "\n";
    }
    // With --verify the exit code is 0 only for a confirmed outcome, and it is 5 or 6 otherwise,
    // whether or not the write was answered.
    return ConfirmationExitCode(*verified);
}

int RunSetPasswordCommand(const CliArguments& args)
{
    CameraOptions options;
    int code = ParseCameraOptions("set-password", args, {"--new-password"}, {}, options);
    if (code != kGoOn)
        return code;
    if (!options.values.count("--new-password"))
        return CliError("set-password: --new-password is required");
    // The length is checked before the search, so a password that could never sign in is refused
    // with nothing sent.
    if (!FitsSignIn(FromUtf8(options.Value("--new-password"))))
        return CliError("set-password: a new password over " + std::to_string(kLongestSignInText) +
                        " characters could never be used to sign in; nothing sent");
    CameraSession session;
    if ((code = session.Open("set-password", options)) != kGoOn)
        return code;
    // The new password is placed in the wizard state, where ChangePasswordConfirmed takes it from.
    session.State().newPassword = FromUtf8(options.Value("--new-password"));
    const PasswordChange change = ChangePasswordConfirmed(session.Context());
    if (change.result != OperationResult::kSuccess)
        return FinishWrite("set-password", change.result, session.Context().errorDetail);
    // confirmedBySignIn is true only when the write's answer was lost and a sign-in with the new
    // password showed the change had taken.
    if (options.json)
        std::cout << "{\"mac\": " << JsonText(session.State().camera.macText)
                  << ", \"passwordChanged\": true, \"confirmedBySignIn\": "
                  << (change.confirmedBySignIn ? "true" : "false") << "}\n";
    else
        std::cout << "password of " << TerminalText(session.State().camera.macText) << " changed"
                  << (change.confirmedBySignIn
                          ? " (its answer was lost; a sign-in with the new password confirmed it)"
                          : "")
                  << "\n";
    return 0;
}

int RunResetCommand(const CliArguments& args)
{
    CameraOptions options;
    int code = ParseCameraOptions("reset", args, {}, {}, options);
    if (code != kGoOn)
        return code;
    CameraSession session;
    if ((code = session.Open("reset", options)) != kGoOn)
        return code;
    // A failed restart goes through FinishWrite, which says so when the request may have reached
    // the camera even though no answer came.
    if (const OperationResult result = Reset(session.Context()); result != OperationResult::kSuccess)
        return FinishWrite("reset", result, session.Context().errorDetail);
    if (options.json)
        std::cout << "{\"mac\": " << JsonText(session.State().camera.macText) << ", \"reset\": true}\n";
    else
        std::cout << TerminalText(session.State().camera.macText) << " restarts\n";
    return 0;
}
