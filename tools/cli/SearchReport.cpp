// SPDX-License-Identifier: Apache-2.0
#include "tools/cli/SearchReport.h"

#include "device/AdapterTable.h"
#include "device/CDeviceManager.h"
#include "platform/Utf8.h"

#include <cstring>
#include <iostream>

// With no figures, anySent stays false and only the no-adapter line is printed; " named " and the
// name follow only when onlyInterface is not empty. Otherwise each adapter that sent nothing gets
// one line. For example, with two adapters where one was refused every send, one line is printed
// and the result is true.
bool ReportUnsent(std::string_view command, const std::vector<AdapterSearchFigures>& figures,
                  std::string_view onlyInterface)
{
    if (figures.empty())
        std::cerr << "quillane-cli: " << command << ": no adapter with an address to search on"
                  << (onlyInterface.empty() ? "" : " named ") << onlyInterface << "\n";
    bool anySent = false;
    for (const AdapterSearchFigures& f : figures) {
        anySent = anySent || !f.NothingSent();
        if (f.NothingSent())
            std::cerr << "quillane-cli: " << command << ": no request could be sent on " << f.interfaceName
                      << " (" << ToUtf8(f.ipText) << "): " << SearchErrorText(f) << "\n";
    }
    return anySent;
}

void ReportLeftOutAdapters(std::string_view command, const CDeviceManager& manager)
{
    const std::vector<AdapterAddress> leftOut = manager.LeftOutAdapters();
    if (leftOut.empty())
        return;
    // kMaxAdapterEntries is the number of addresses searched, and every address past it is listed
    // on the same line.
    std::cerr << "quillane-cli: " << command << ": only " << kMaxAdapterEntries
              << " addresses are searched; not searched:";
    for (const AdapterAddress& adapter : leftOut)
        std::cerr << " " << adapter.interfaceName << " " << ToUtf8(adapter.ipText);
    std::cerr << "\n";
}

std::string SearchErrorText(const AdapterSearchFigures& figures)
{
    // A systemError of 0 means no errno was recorded, so a fixed text takes the place of strerror.
    return figures.systemError != 0 ? std::strerror(figures.systemError) : "no reason given";
}
