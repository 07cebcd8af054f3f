// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/LoginCommands.h"

#include "device/DeviceOperations.h"
#include "device/DeviceProtocol.h"
#include "device/LoginSequence.h"
#include "platform/TerminalText.h"
#include "platform/Utf8.h"

#include <iomanip>
#include <iostream>

namespace {

// The supported opcodes: the table's entries up to the first empty one.
std::vector<int32_t> Opcodes(const WizardState& state)
{
    // Collects entries until the first zero, so a zero ends the list even when later entries are
    // set: a table of 0x10, 0x20, 0, 0x30 gives 0x10 and 0x20. A table that starts with zero gives
    // an empty list.
    std::vector<int32_t> list;
    for (int32_t opcode : state.supportedOpcodes) {
        if (opcode == 0)
            break;
        list.push_back(opcode);
    }
    return list;
}

// Writes only the items. JSON gives decimal numbers separated by ", ", and the caller adds the
// brackets or the key. Text gives uppercase hexadecimal with a 0x prefix separated by spaces, and
// std::dec puts the stream back to decimal for whatever is written next.
void PrintOpcodes(const WizardState& state, bool json)
{
    const char* separator = "";
    for (int32_t opcode : Opcodes(state)) {
        if (json)
            std::cout << separator << opcode;
        else
            std::cout << separator << "0x" << std::uppercase << std::hex << opcode << std::dec;
        // The separator is set only after an item, so the list never starts with one.
        separator = json ? ", " : " ";
    }
}

// Opens the session and runs one operation; the exit code, or kGoOn to go on printing.
int OpenAndRun(std::string_view command, const CliArguments& args, CameraSession& session,
               CameraOptions& options, OperationResult (*operation)(OperationContext&),
               const std::vector<std::string_view>& flags = {})
{
    // The session is opened only when parsing says go on. An exit code from either step is handed
    // back unchanged, and it has already been reported.
    int code = ParseCameraOptions(command, args, {}, flags, options);
    if (code == kGoOn)
        code = session.Open(command, options);
    if (code != kGoOn)
        return code;
    // The operation works on the session's context. Success returns kGoOn so that the caller
    // prints from the filled-in wizard state; any other result goes through FinishOperation, which
    // reports it and turns it into the exit code.
    const OperationResult result = operation(session.Context());
    return result == OperationResult::kSuccess
               ? kGoOn
               : FinishOperation(command, result, session.Context().errorDetail);
}

} // namespace

int RunLoginCommand(const CliArguments& args)
{
    CameraSession session;
    CameraOptions options;
    if (const int code = OpenAndRun("login", args, session, options, Login, {kShowKeys}); code != kGoOn)
        return code;
    const WizardState& state = session.State();
    // Wireless settings are shown only when the camera lists the kGetWLan opcode and says it has
    // wireless; otherwise JSON carries null and text prints no wireless lines.
    const bool wireless =
        state.SupportsOpcode(DeviceProtocol::Opcode::kGetWLan) && state.camera.hasWireless == 1;
    if (options.json) {
        std::cout << "{\"mac\": " << JsonText(state.camera.macText)
                  << ", \"ip\": " << JsonText(state.camera.ip)
                  << ", \"model\": " << JsonText(state.camera.model) << ", \"opcodes\": [";
        PrintOpcodes(state, true);
        std::cout << "], \"wireless\": ";
        if (wireless)
            PrintWireless(state.wireless, true, options.Has(std::string(kShowKeys)));
        else
            std::cout << "null";
        std::cout << "}\n";
        return 0;
    }
    std::cout << "logged in to " << TerminalText(state.camera.model) << " "
              << TerminalText(state.camera.macText) << " at " << TerminalText(state.camera.ip)
              << "\nopcodes: ";
    PrintOpcodes(state, false);
    std::cout << "\n";
    if (wireless)
        PrintWireless(state.wireless, false, options.Has(std::string(kShowKeys)));
    return 0;
}

// JSON adds the brackets around PrintOpcodes' bare items, which makes the output one array on one
// line.
int RunOpcodesCommand(const CliArguments& args)
{
    CameraSession session;
    CameraOptions options;
    if (const int code = OpenAndRun("opcodes", args, session, options, QueryOpcodes); code != kGoOn)
        return code;
    std::cout << (options.json ? "[" : "");
    PrintOpcodes(session.State(), options.json);
    std::cout << (options.json ? "]\n" : "\n");
    return 0;
}

int RunGetWlanCommand(const CliArguments& args)
{
    CameraSession session;
    CameraOptions options;
    if (const int code = OpenAndRun("get-wlan", args, session, options, GetWLan, {kShowKeys}); code != kGoOn)
        return code;
    // --show-keys decides whether the passphrase and WEP keys appear. Only the JSON form gets a
    // newline written here.
    PrintWireless(session.State().wireless, options.json, options.Has(std::string(kShowKeys)));
    if (options.json)
        std::cout << "\n";
    return 0;
}
