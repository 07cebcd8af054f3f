// SPDX-License-Identifier: Apache-2.0
#include "site/PlanCsvWriter.h"

#include "platform/Utf8.h"
#include "site/CsvWriter.h"

#include <algorithm>
#include <iterator>

namespace {

std::string AddressCell(const std::u16string& address)
{
    return address == u"0.0.0.0" ? std::string() : ToUtf8(address);
}

} // namespace

std::string FoundCamerasCsv(std::span<const CameraInfo> cameras)
{
    std::string text = "mac,name,dhcp,ip,mask,gateway,dns1,dns2\n";
    for (const CameraInfo& camera : cameras) {
        // The cells follow the header's order, and the five addresses from index 3 onward are what
        // the fill below blanks. Any source other than Static is written as dhcp "1".
        std::string cells[] = {ToUtf8(camera.macText),
                               ToUtf8(camera.name),
                               camera.dhcp != AddressSource::Static ? "1" : "0",
                               AddressCell(camera.ip),
                               AddressCell(camera.mask),
                               AddressCell(camera.gateway),
                               AddressCell(camera.dns1),
                               AddressCell(camera.dns2)};
        // The DHCP server's choice is no setting of the camera's; the plan would refuse both.
        if (camera.dhcp != AddressSource::Static)
            std::fill(std::begin(cells) + 3, std::end(cells), std::string());
        text += CsvLine(cells);
    }
    return text;
}

std::string PlanRowsCsv(std::span<const PlanRow> rows)
{
    // A setting the row leaves out becomes an empty cell, which keeps the camera's value when the
    // plan is read.
    auto text = [](const std::optional<std::u16string>& value) {
        return value ? ToUtf8(*value) : std::string();
    };
    // An empty address in a row is none, written 0.0.0.0: an empty cell keeps the camera's own.
    auto address = [](const std::optional<std::u16string>& value) {
        return !value ? std::string() : value->empty() ? std::string("0.0.0.0") : ToUtf8(*value);
    };
    std::string csv = "mac,name,dhcp,ip,mask,gateway,dns1,dns2\n";
    for (const PlanRow& row : rows) {
        if (!row.refused.empty())
            continue;
        // The MAC is written as it was read. The dhcp cell is "" when unset, otherwise "1" or "0".
        // The id and password columns get no cells, matching the eight-column header.
        const std::string cells[] = {
            row.mac,           text(row.name),    row.dhcp ? (*row.dhcp ? "1" : "0") : "",
            address(row.ip),   address(row.mask), address(row.gateway),
            address(row.dns1), address(row.dns2)};
        csv += CsvLine(cells);
    }
    return csv;
}
