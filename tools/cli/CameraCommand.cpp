// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/CameraCommand.h"

#include "device/AdapterTable.h"
#include "platform/TerminalText.h"
#include "platform/Utf8.h"
#include "site/BatchApply.h"
#include "tools/cli/SearchReport.h"
#include "tools/cli/SecretOptions.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace {

// Options that every camera command takes a value for, in addition to the command's own
// valueOptions.
const std::vector<std::string_view> kCommonValues = {
    "--mac", "--id", "--password", "--interface", "--timeout", "--search-time", "--templates"};

// A linear search, which is enough for these short option lists.
bool Contains(const std::vector<std::string_view>& list, std::string_view item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Reads the options; the secrets only as far as where they come from, so that no prompt comes
// before a usage error.
int ParseOptions(std::string_view command, const CliArguments& args,
                 const std::vector<std::string_view>& valueOptions,
                 const std::vector<std::string_view>& flagOptions, CameraOptions& options,
                 std::map<std::string, SecretSources>& secrets)
{
    const std::string name(command);
    // Resets the map on each call. --password always has an entry, and each of the command's value
    // options that IsSecretOption accepts gets one too.
    secrets = {{"--password", {}}};
    for (std::string_view option : valueOptions) {
        if (IsSecretOption(option))
            secrets[std::string(option)] = {};
    }
    // The arguments are tried in this order: --json, the command's flags, TakeSecretSource, then
    // plain value options. Any word left over is unknown.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next word is only peeked at. TakeSecretSource sets tookNext when it consumes that
        // word, and the value path consumes it itself.
        const std::optional<std::string> next =
            i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
        bool tookNext = false;
        std::string error;
        if (arg == "--json") {
            options.json = true;
        } else if (Contains(flagOptions, arg)) {
            options.flags.insert(arg);
        } else if (TakeSecretSource(arg, next, secrets, tookNext, error)) {
            if (!error.empty())
                return CliError(name + ": " + error);
            i += tookNext ? 1 : 0;
        } else if (Contains(kCommonValues, arg) || Contains(valueOptions, arg)) {
            if (!next)
                return CliError(name + ": " + arg + " needs a value");
            // A secret given in the plain "--password VALUE" form is recorded as that secret's
            // argument source rather than stored in values. ReadSecrets later resolves it into
            // options.values.
            if (secrets.count(arg))
                secrets[arg].argument = *next;
            else
                options.values[arg] = *next;
            ++i;
        } else {
            return UnknownArgument(name, i + 2);
        }
    }
    // Both timeouts must parse as positive milliseconds, so that NewManager's own ToInt cannot
    // fail and fall back to the default.
    for (const char* number : {"--timeout", "--search-time"}) {
        int32_t value = 0;
        if (options.values.count(number) && (!ToInt(options.Value(number), value) || value <= 0))
            return CliError(name + ": " + number + " needs a positive number of milliseconds");
    }
    return kGoOn;
}

int ReadSecrets(std::string_view command, const std::map<std::string, SecretSources>& secrets,
                CameraOptions& options)
{
    // Resolves --password and --new-password into options.values. Warnings are printed but do not
    // stop the command; only a non-empty error does.
    const ResolvedSecrets resolved =
        ResolveSecrets(secrets, {"--password", "--new-password"}, options.values);
    for (const std::string& warning : resolved.warnings)
        std::cerr << "quillane-cli: " << command << ": warning: " << warning << "\n";
    return resolved.error.empty() ? kGoOn : CliError(std::string(command) + ": " + resolved.error);
}

} // namespace

// Camera commands require a well-formed --mac. It is checked after parsing and before ReadSecrets,
// so a missing or malformed MAC is reported without reading any secret.
int ParseCameraOptions(std::string_view command, const CliArguments& args,
                       const std::vector<std::string_view>& valueOptions,
                       const std::vector<std::string_view>& flagOptions, CameraOptions& options)
{
    std::map<std::string, SecretSources> secrets;
    const int code = ParseOptions(command, args, valueOptions, flagOptions, options, secrets);
    if (code != kGoOn)
        return code;
    const std::string name(command);
    if (!options.values.count("--mac"))
        return CliError(name + ": --mac is required");
    if (!IsMacText(options.Value("--mac")))
        return CliError(name + ": '" + options.Value("--mac") + "' is not a MAC address");
    return ReadSecrets(command, secrets, options);
}

// Search commands take the same options with no --mac requirement; secrets are still resolved
// after a clean parse.
int ParseSearchOptions(std::string_view command, const CliArguments& args,
                       const std::vector<std::string_view>& valueOptions,
                       const std::vector<std::string_view>& flagOptions, CameraOptions& options)
{
    std::map<std::string, SecretSources> secrets;
    const int code = ParseOptions(command, args, valueOptions, flagOptions, options, secrets);
    return code != kGoOn ? code : ReadSecrets(command, secrets, options);
}

CameraSession::CameraSession() = default;

std::unique_ptr<CDeviceManager> NewManager(const CameraOptions& options)
{
    // Each timeout replaces the DeviceTimeouts default only when ToInt succeeds, and ms is reused
    // for both options.
    DeviceTimeouts timeouts;
    int32_t ms = 0;
    if (ToInt(options.Value("--timeout"), ms))
        timeouts.receive = std::chrono::milliseconds(ms);
    if (ToInt(options.Value("--search-time"), ms))
        timeouts.searchQuiet = std::chrono::milliseconds(ms);
    auto manager = std::make_unique<CDeviceManager>(timeouts);
    if (options.values.count("--templates"))
        manager->SetTemplateFolder(options.Value("--templates"));
    // The adapter source captures the name by value and filters the adapter list on each call,
    // keeping only exact interfaceName matches. A name that matches no adapter leaves the table
    // empty.
    if (options.values.count("--interface")) {
        const std::string only = options.Value("--interface");
        manager->SetAdapterSource([only] {
            std::vector<AdapterAddress> table = ListAdapterAddresses();
            std::erase_if(table, [&](const AdapterAddress& a) { return a.interfaceName != only; });
            return table;
        });
    }
    return manager;
}

void SearchAndWait(CDeviceManager& manager)
{
    SearchToEnd(manager);
}

// Moves currentIndex to each camera in turn so that GetMacText reads that camera. On a match the
// index is left pointing at it, and Open's GetIpText depends on that. Both MACs are compared
// through MacKey. With no cameras, or no match, the result is -1.
int FindCamera(CDeviceManager& manager, std::string_view mac)
{
    for (int i = 0; i < manager.CameraCount(); ++i) {
        manager.currentIndex = i;
        if (MacKey(ToUtf8(manager.GetMacText())) == MacKey(mac))
            return i;
    }
    return -1;
}

int CameraSession::Open(std::string_view command, const CameraOptions& options)
{
    m_manager = NewManager(options);
    SearchAndWait(*m_manager);
    ReportLeftOutAdapters(command, *m_manager);
    const bool anySent = ReportUnsent(command, m_manager->SearchFigures(), options.Value("--interface"));
    if (const int i = FindCamera(*m_manager, options.Value("--mac")); i >= 0) {
        m_manager->SelectCamera(i, m_manager->GetIpText(), 0, m_state.camera);
        // The ID defaults to "admin". The password is read from values, where ReadSecrets has put
        // it.
        m_state.adminId = FromUtf8(options.Value("--id", "admin"));
        m_state.adminPassword = FromUtf8(options.Value("--password"));
        m_context.reset(new OperationContext{m_state, *m_manager});
        return kGoOn;
    }
    // No camera was asked, so none can be said to be silent; why is already on standard error.
    if (!anySent)
        return kExitNothingSent;
    std::cerr << "quillane-cli: " << command << ": no camera " << options.Value("--mac")
              << " answered the search"
              << (options.values.count("--interface") ? " on " + options.Value("--interface") : std::string())
              << "\n";
    return kExitNotFound;
}

// Searches again before comparing, so the camera's settings as they are after the apply are what
// get checked. Open must have been called first so that m_manager is set.
SettingsConfirmation CameraSession::ConfirmSettings()
{
    SearchAndWait(*m_manager);
    return ConfirmNetworkSettings(*m_manager, m_state.camera);
}

// Builds "error N: meaning (detail D)", for example "error N: no answer from the camera (detail
// D)", where N is ResultNumber of the code.
std::string OperationErrorText(OperationResult code, int32_t detail)
{
    using R = OperationResult;
    std::string meaning;
    switch (code) {
    case R::kOtherAnswers:
        meaning = "answers arrived, none from this camera";
        break;
    case R::kTemplateMissing:
        meaning = "the template file is missing; nothing was sent";
        break;
    case R::kTooLong:
        meaning = "the values are too long for the camera's request; nothing was sent";
        break;
    case R::kNoAnswer:
        meaning = "no answer from the camera";
        break;
    case R::kOpenFailed:
        meaning = "the socket could not be opened";
        break;
    case R::kBroadcastFailed:
        meaning = "broadcast could not be enabled";
        break;
    case R::kSendFailed:
        meaning = "the request could not be sent";
        break;
    case R::kReceiveFailed:
        meaning = "receiving the answer failed";
        break;
    case R::kRefused:
        meaning = "the camera refused the ID or password";
        break;
    case R::kRefusedOther:
        meaning = "the camera refused the request";
        break;
    case R::kFailed:
        // A generic failure is narrowed by its detail value.
        meaning = detail == ErrorDetail::kNoAnswer       ? "no answer from the camera"
                  : detail == ErrorDetail::kNoPushButton ? "the camera has no WPS push button"
                                                         : "the camera reported a failure";
        break;
    default:
        meaning = "unexpected result";
    }
    return "error " + std::to_string(ResultNumber(code)) + ": " + meaning + " (detail " +
           std::to_string(detail) + ")";
}

// The exit code is the result's own number. kOtherAnswers exits with kFailed's number instead, so
// those two cases share one code.
int ExitCode(OperationResult code)
{
    if (code == OperationResult::kSuccess)
        return 0;
    return ResultNumber(code == OperationResult::kOtherAnswers ? OperationResult::kFailed : code);
}

int FinishOperation(std::string_view command, OperationResult code, int32_t detail)
{
    if (code != OperationResult::kSuccess)
        std::cerr << "quillane-cli: " << command << ": " << OperationErrorText(code, detail) << "\n";
    return ExitCode(code);
}

// A write that got no answer gives the same exit code as FinishOperation would, but warns that the
// camera may have applied the change anyway.
int FinishWrite(std::string_view command, OperationResult code, int32_t detail)
{
    if (code == OperationResult::kFailed && detail == ErrorDetail::kNoAnswer) {
        std::cerr << "quillane-cli: " << command << ": " << OperationErrorText(code, detail)
                  << "; the request was sent, so the change may have been applied\n";
        return ExitCode(code);
    }
    return FinishOperation(command, code, detail);
}

// An absent option leaves out untouched and returns true. A value that ToInt rejects is reported
// and returns false, and the caller is expected to stop.
bool IntOption(std::string_view command, const CameraOptions& options, const std::string& name, int32_t& out)
{
    if (!options.values.count(name))
        return true;
    if (ToInt(options.Value(name), out))
        return true;
    CliError(std::string(command) + ": " + name + " needs a number, not '" + options.Value(name) + "'");
    return false;
}

std::string JsonText(std::u16string_view text)
{
    return JsonString(ToUtf8(text));
}

// Secret fields (the WEP keys and the passphrase) print "(hidden)", or JSON null, unless showKeys
// is set. Text mode prints one "name: value" line per field through TerminalText. JSON mode prints
// a single object with unquoted numbers and no trailing newline.
void PrintWireless(const WirelessSettings& w, bool json, bool showKeys)
{
    struct Text
    {
        const char* name;
        std::u16string value;
        bool secret;
    };
    const std::vector<Text> texts = {
        {"ssid", w.ssid, false},
        {"wirelessEnable", w.wirelessEnable, false},
        {"wepKey1", w.wepKeys[0], true},
        {"wepKey2", w.wepKeys[1], true},
        {"wepKey3", w.wepKeys[2], true},
        {"wepKey4", w.wepKeys[3], true},
        {"passphrase", w.passphrase, true},
        {"channelRange", w.channelRange, false},
        {"wireMode", w.wireMode, false},
        {"encryptionCaps", w.encryptionCaps, false},
        {"authenticationCaps", w.authenticationCaps, false},
        {"wepKeyLengthCaps", w.wepKeyLengthCaps, false},
        {"wepKeyFormatCaps", w.wepKeyFormatCaps, false},
        {"wepDefaultKeyCaps", w.wepDefaultKeyCaps, false},
    };
    const std::vector<std::pair<const char*, int32_t>> numbers = {
        {"channel", w.channel},
        {"adHoc", WireValue(w.adHoc)},
        {"encryption", w.encryption},
        {"authentication", w.authentication},
        {"wepKeyLength", w.wepKeyLength},
        {"wepKeyFormat", w.wepKeyFormat},
        {"wepDefaultKey", w.wepDefaultKey},
        {"txRate", w.txRate},
    };
    if (!json) {
        for (const Text& text : texts)
            std::cout << text.name << ": "
                      << (text.secret && !showKeys ? "(hidden)" : TerminalText(text.value)) << "\n";
        for (const auto& [name, value] : numbers)
            std::cout << name << ": " << value << "\n";
        return;
    }
    std::cout << "{";
    const char* comma = "";
    for (const Text& text : texts) {
        std::cout << comma << "\"" << text.name
                  << "\": " << (text.secret && !showKeys ? "null" : JsonText(text.value));
        comma = ", ";
    }
    // The ", " comes before every number unconditionally, which relies on texts never being empty.
    for (const auto& [name, value] : numbers)
        std::cout << ", \"" << name << "\": " << value;
    std::cout << "}";
}

std::string ConfirmationText(const SettingsConfirmation& confirmation)
{
    // Differs, and any value not handled by the cases, falls through to the shared line that lists
    // the differences.
    switch (confirmation.outcome) {
    case SettingsConfirmation::Confirmed:
        return "confirmed: the camera answers with the settings applied";
    case SettingsConfirmation::NotSeenAgain:
        return "not seen again: the camera did not answer a search after the apply; it may still be "
               "restarting (search again in a minute), else check its power and cable";
    case SettingsConfirmation::Differs:
        break;
    }
    return "differs: the camera answers with other settings: " +
           ToUtf8(DescribeDifferences(confirmation.differences));
}

std::string ConfirmationJson(const SettingsConfirmation& confirmation)
{
    // Indexed by outcome, so the order must match SettingsConfirmation's: Confirmed, Differs,
    // NotSeenAgain. The differences array is always present, empty when there are none.
    static const char* const outcomes[] = {"confirmed", "differs", "not seen again"};
    std::string json =
        "{\"outcome\": \"" + std::string(outcomes[confirmation.outcome]) + "\", \"differences\": [";
    const char* comma = "";
    for (const SettingDifference& d : confirmation.differences) {
        json += comma + std::string("{\"setting\": ") + JsonText(SettingName(d.setting)) +
                ", \"applied\": " + JsonText(d.applied) + ", \"found\": " + JsonText(d.found) + "}";
        comma = ", ";
    }
    return json + "]}";
}

int ConfirmationExitCode(const SettingsConfirmation& confirmation)
{
    // Indexed the same way as outcomes: Confirmed gives 0, Differs gives kExitSettingsDiffer, and
    // NotSeenAgain gives kExitNotSeenAgain.
    static const int codes[] = {0, kExitSettingsDiffer, kExitNotSeenAgain};
    return codes[confirmation.outcome];
}
