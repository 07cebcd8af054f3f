// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/SearchCommand.h"

#include "device/CDeviceManager.h"
#include "platform/TerminalText.h"
#include "platform/Utf8.h"
#include "tools/cli/SearchReport.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace {

// The usage text and PrintFigures both state the limit as 4096 cameras. If
// SearchMerge::kMaxCameras changes, the build stops here until those texts are updated.
static_assert(SearchMerge::kMaxCameras == 4096, "the usage text gives the limit");

// One camera as it is printed. The four texts and the interface name feed the table and the JSON.
// info is the record that SelectCamera fills for the camera, and only the JSON shows it.
struct Found
{
    std::u16string model;
    std::u16string name;
    std::u16string ip;
    std::u16string mac;
    std::string interfaceName;
    CameraInfo info;
};

// The cameras are walked by index. currentIndex is set to i before the getters are called, and
// this loop relies on that order so that each Found gets the fields of camera i.
std::vector<Found> Collect(CDeviceManager& manager)
{
    // The adapter table is read once, and each camera's adapter entry is used as an index into it.
    const std::vector<AdapterAddress> adapters = manager.Adapters();
    std::vector<Found> found;
    for (int i = 0; i < manager.CameraCount(); ++i) {
        manager.currentIndex = i;
        Found camera{
            manager.GetModel(), manager.GetName(), manager.GetIpText(), manager.GetMacText(), {}, {}};
        // An entry that is negative or past the table's end leaves interfaceName empty. For
        // example, an entry of -1, or an entry of 3 with three adapters, gives "".
        const int32_t entry = manager.GetAdapterEntry();
        if (entry >= 0 && static_cast<size_t>(entry) < adapters.size())
            camera.interfaceName = adapters[static_cast<size_t>(entry)].interfaceName;
        manager.SelectCamera(i, camera.ip, 0, camera.info);
        found.push_back(std::move(camera));
    }
    return found;
}

// Prints a JSON array with one object per camera, each on its own line and indented two spaces.
// comma starts as a bare newline, so only the second and later objects get a leading comma. Two
// cameras give "[\n  {...},\n  {...}\n]", and none gives "[]".
void PrintJson(const std::vector<Found>& found)
{
    // Turns UTF-16 text into UTF-8 and quotes it as a JSON string.
    auto text = [](std::u16string_view value) { return JsonString(ToUtf8(value)); };
    std::cout << "[";
    const char* comma = "\n";
    for (const Found& f : found) {
        const CameraInfo& c = f.info;
        std::cout << comma << "  {\"model\": " << text(f.model) << ", \"name\": " << text(f.name)
                  << ", \"ip\": " << text(f.ip) << ", \"mac\": " << text(f.mac)
                  << ", \"interface\": " << JsonString(f.interfaceName) << ", \"ipCopy\": " << text(c.ipCopy)
                  << ", \"macText\": " << text(c.macText) << ", \"prodType\": " << text(c.prodType)
                  << ", \"prodHwSpec\": " << text(c.prodHwSpec) << ", \"adapterEntry\": " << c.adapterEntry
                  << ", \"webPort\": " << c.webPort << ", \"reserved\": " << c.reserved
                  << ", \"dnsSpec\": " << c.dnsSpec << ", \"hasWireless\": " << c.hasWireless
                  << ", \"dhcp\": " << WireValue(c.dhcp) << ", \"mask\": " << text(c.mask)
                  << ", \"gateway\": " << text(c.gateway) << ", \"dns1\": " << text(c.dns1)
                  << ", \"dns2\": " << text(c.dns2) << "}";
        comma = ",\n";
    }
    std::cout << (found.empty() ? "]\n" : "\n]\n");
}

// The system's words for why a request of the pass did not go out.
std::string FiguresJson(const AdapterSearchFigures& f)
{
    // error is null when systemError is 0; otherwise it holds the strerror text. The fields line
    // up one for one with the stderr line from PrintFigures.
    return "{\"interface\": " + JsonString(f.interfaceName) +
           ", \"address\": " + JsonString(ToUtf8(f.ipText)) +
           ", \"adapterEntry\": " + std::to_string(f.adapterEntry) +
           ", \"requestsSent\": " + std::to_string(f.requestsSent) +
           ", \"sendsFailed\": " + std::to_string(f.sendsFailed) +
           ", \"error\": " + (f.systemError != 0 ? JsonString(SearchErrorText(f)) : "null") +
           ", \"datagramsHeard\": " + std::to_string(f.datagramsHeard) +
           ", \"repliesAccepted\": " + std::to_string(f.repliesAccepted) +
           ", \"straysDropped\": " + std::to_string(f.straysDropped) +
           ", \"duplicatesDropped\": " + std::to_string(f.duplicatesDropped) +
           ", \"overLimitDropped\": " + std::to_string(f.overLimitDropped) +
           ", \"listenedMs\": " + std::to_string(f.listened.count()) + "}";
}

// The human-readable form of the per-adapter figures, one line per adapter on standard error, so
// that standard output keeps only the camera list. The reason in brackets appears only when the
// system reported an error.
void PrintFigures(const std::vector<AdapterSearchFigures>& figures)
{
    for (const AdapterSearchFigures& f : figures) {
        std::cerr << "search: " << f.interfaceName << " " << ToUtf8(f.ipText) << ": " << f.requestsSent
                  << " sent, " << f.sendsFailed << " refused";
        if (f.systemError != 0)
            std::cerr << " (" << SearchErrorText(f) << ")";
        std::cerr << ", " << f.datagramsHeard << " heard, " << f.repliesAccepted << " accepted, "
                  << f.straysDropped << " strays and " << f.duplicatesDropped << " duplicates dropped, "
                  << f.overLimitDropped << " answers over the limit of " << SearchMerge::kMaxCameras
                  << " cameras dropped, listened " << f.listened.count() << " ms\n";
    }
}

// One tab-separated line per camera, with no header: model, name, ip, mac, interface. Every field
// passes through TerminalText before it reaches the terminal.
void PrintTable(const std::vector<Found>& found)
{
    for (const Found& f : found)
        std::cout << TerminalText(f.model) << "\t" << TerminalText(f.name) << "\t" << TerminalText(f.ip)
                  << "\t" << TerminalText(f.mac) << "\t" << TerminalText(f.interfaceName) << "\n";
}

} // namespace

// Parses the options, runs one search with the resulting timeouts, waits for it to finish, prints
// what was found, and returns 0 or kExitNothingSent.
int RunSearchCommand(const CliArguments& args)
{
    bool json = false;
    bool time = false;
    bool diag = false;
    DeviceTimeouts timeouts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--time") {
            time = true;
        } else if (arg == "--diag") {
            diag = true;
        } else if (arg == "--search-time" || arg == "--repeats") {
            // Both options need a following argument that parses as a number. --repeats takes 0 to
            // 8 and --search-time takes more than 0. So "--repeats 9", "--search-time 0" and a
            // trailing "--repeats" with nothing after it are all rejected.
            int32_t value = -1;
            const bool ok = i + 1 < args.size() && ToInt(args[i + 1], value) &&
                            (arg == "--repeats" ? value >= 0 && value <= 8 : value > 0);
            if (!ok)
                return CliError("search: " + arg +
                                (arg == "--repeats" ? " needs a number from 0 to 8"
                                                    : " needs a positive number of milliseconds"));
            // Skips the value just consumed, so the loop does not read it as an option.
            ++i;
            if (arg == "--repeats")
                timeouts.searchRepeats = value;
            else
                timeouts.searchQuiet = std::chrono::milliseconds(value);
        } else {
            return UnknownArgument("search", i + 2);
        }
    }
    // Fields of timeouts that no option set keep DeviceTimeouts' defaults.
    auto manager = std::make_unique<CDeviceManager>(timeouts);
    // The clock starts before StartSearch, so the time reported with --time covers the whole
    // search. It also includes up to 100 ms of polling delay after the search ends.
    const auto start = std::chrono::steady_clock::now();
    manager->StartSearch();
    // The list page polls the same way.
    while (!manager->SearchFinished())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto took = std::chrono::steady_clock::now() - start;
    manager->ClearSearching();
    // The report on left-out adapters goes to standard error before any camera is printed.
    ReportLeftOutAdapters("search", *manager);
    const std::vector<Found> found = Collect(*manager);
    const std::vector<AdapterSearchFigures> figures = manager->SearchFigures();
    // With both --json and --diag, the camera array from PrintJson is nested inside one object,
    // next to an array of FiguresJson objects, so that standard output holds a single JSON value.
    if (json && diag) {
        std::cout << "{\"cameras\": ";
        PrintJson(found);
        std::cout << ", \"adapters\": [";
        for (size_t i = 0; i < figures.size(); ++i)
            std::cout << (i ? ", " : "") << FiguresJson(figures[i]);
        std::cout << "]}\n";
    } else if (json) {
        PrintJson(found);
    } else {
        PrintTable(found);
    }
    // With --json the figures are already in the object, so the stderr lines are printed only
    // without it.
    if (diag && !json)
        PrintFigures(figures);
    // found.size() counts the cameras listed, and FoundCount is the manager's own count of
    // accepted answers. Both are printed so that the two can be compared.
    if (time)
        std::cerr << "search: " << found.size() << " cameras, " << manager->FoundCount() << " accepted, "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
    // An empty list from a search that could not ask is no answer: scripts must tell it apart.
    return ReportUnsent("search", figures) ? 0 : kExitNothingSent;
}
