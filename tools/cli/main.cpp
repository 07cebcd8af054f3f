// SPDX-License-Identifier: Apache-2.0
#include "engine/KeyExchange.h"
#include "platform/ProgramVersion.h"
#include "platform/TerminalText.h"
#include "tools/cli/AssignCommand.h"
#include "tools/cli/CameraCommand.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/LoginCommands.h"
#include "tools/cli/NetworkCommands.h"
#include "tools/cli/PlanCommand.h"
#include "tools/cli/SearchCommand.h"
#include "tools/cli/SecretOptions.h"
#include "tools/cli/TemplateCommand.h"
#include "tools/cli/WirelessCommands.h"
#include "tools/cli/WpsCommand.h"

#include <array>
#include <charconv>
#include <iostream>

namespace {

// Help lists the commands in this order, and main dispatches on an exact match of the first
// argument against each name.
constexpr std::array kCommands = {
    CliCommand{"template", kTemplateUsage, RunTemplateCommand},
    CliCommand{"search", kSearchUsage, RunSearchCommand},
    CliCommand{"login", kLoginUsage, RunLoginCommand},
    CliCommand{"opcodes", kOpcodesUsage, RunOpcodesCommand},
    CliCommand{"get-wlan", kGetWlanUsage, RunGetWlanCommand},
    CliCommand{"set-network", kSetNetworkUsage, RunSetNetworkCommand},
    CliCommand{"set-password", kSetPasswordUsage, RunSetPasswordCommand},
    CliCommand{"set-wlan", kSetWlanUsage, RunSetWlanCommand},
    CliCommand{"reset", kResetUsage, RunResetCommand},
    CliCommand{"wps", kWpsUsage, RunWpsCommand},
    CliCommand{"plan", kPlanUsage, RunPlanCommand},
    CliCommand{"assign", kAssignUsage, RunAssignCommand},
};

// Prints the general usage, every command's usage text from kCommands, then the shared camera and
// secret options; main picks the stream.
void PrintUsage(std::ostream& out)
{
    out << "Usage: quillane-cli COMMAND ...\n"
        << "  or:  quillane-cli --help | --version\n"
        << "Set up network cameras from a shell, and show what a template file does.\n\n"
        << "Commands:\n";
    // Laid out as help2man reads it for the man page: a command's first line, then its other
    // lines indented to column 22, and a blank line before the next command.
    for (const CliCommand& command : kCommands)
        out << "  " << command.usage << "\n\n";
    out << "Camera options (CAMERA-OPTIONS):\n"
        << "  " << kCameraOptionsUsage << "\n\n"
        << kCameraOptionsHelp << "\n\n"
        << kSecretOptionsHelp << "\n";
}

} // namespace

// from_chars takes no leading spaces or '+' and sets an error on overflow, and the end-pointer
// check rejects trailing text. For example, "12" gives 12, "12a" stops at 'a' and fails, and
// "99999999999" is out of range for int32_t.
bool ToInt(const std::string& text, int32_t& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && ptr == end;
}

// Returning kExitUsage lets callers write return CliError(...) in one step.
int CliError(std::string_view message)
{
    // Messages quote arguments, cells and cameras' texts: one line, nothing a terminal acts on.
    std::cerr << "quillane-cli: " << TerminalText(message) << "\n";
    return kExitUsage;
}

// Builds the shared message for an argument that no option of the command accepts; the result is
// CliError's kExitUsage.
int UnknownArgument(std::string_view command, size_t position)
{
    return CliError(std::string(command) + ": argument " + std::to_string(position) +
                    " is no option of this command; see quillane-cli --help");
}

int main(int argc, char** argv)
{
    // Standard output carries results that people and scripts read: no key exchange diagnostics.
    KeyExchange::SetDiagnosticStream(nullptr);
    // With no command, usage goes to standard error with the usage exit code; asked for with
    // --help or -h, it goes to standard output with 0.
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? kExitUsage : 0;
    }
    if (std::string_view(argv[1]) == "--version") {
        std::cout << "quillane-cli " << kProgramVersionText << "\n";
        return 0;
    }
    // Commands see only their own arguments: the program name and the command word are left out.
    const CliArguments args(argv + 2, argv + argc);
    for (const CliCommand& command : kCommands) {
        if (command.name == argv[1])
            return command.run(args);
    }
    // An unknown command gets the error line and then the whole usage, both on standard error.
    CliError("the first argument is no command");
    PrintUsage(std::cerr);
    return kExitUsage;
}
