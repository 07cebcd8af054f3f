// SPDX-License-Identifier: Apache-2.0
#include "site/PlanFile.h"

#include "device/AddressChecks.h"
#include "device/MacText.h"
#include "device/NameChecks.h"
#include "device/OperationSteps.h"
#include "device/OperationTable.h"
#include "platform/RegularFile.h"
#include "platform/Utf8.h"
#include "site/CsvWriter.h"
#include "site/RecordColumns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

using TextCell = std::optional<std::u16string> PlanRow::*;

const std::pair<const char*, TextCell> kTextColumns[] = {
    {"name", &PlanRow::name},
    {"ip", &PlanRow::ip},
    {"mask", &PlanRow::mask},
    {"gateway", &PlanRow::gateway},
    {"dns1", &PlanRow::dns1},
    {"dns2", &PlanRow::dns2},
    {"new_password", &PlanRow::newPassword},
    {"id", &PlanRow::id},
    {"password", &PlanRow::password},
};

constexpr size_t kColumnCount = std::size(kTextColumns) + 2 + std::size(kRecordColumns); // and mac, dhcp
// Cells are shown in messages cut to this: a file may hold a cell of megabytes.
constexpr size_t kShownCellBytes = 40;
// Longer than any way of writing a MAC; a longer cell is refused, and shown cut.
constexpr size_t kLongestMacText = 32;

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The start of a cell, never cut inside a UTF-8 sequence, with control characters as '?' so that
// a message cannot drive the terminal.
std::string Cut(std::string_view cell)
{
    size_t end = std::min(cell.size(), kShownCellBytes);
    while (end < cell.size() && end > 0 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80)
        --end;
    std::string text(cell.substr(0, end));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return end < cell.size() ? text + "..." : text;
}

std::string Shown(std::string_view cell)
{
    return "'" + Cut(cell) + "'";
}

std::string Shown(const std::u16string& cell)
{
    return Shown(ToUtf8(cell.substr(0, kShownCellBytes + 1)));
}

// The cells of one line. Only the first few are kept: a line of commas must not cost a string each.
struct Cells
{
    std::vector<std::string> kept;
    size_t count = 0;
};

// The length of the line end at text[i]: CRLF, LF, or a bare CR as older spreadsheets write; 0
// for any other byte.
size_t LineEndLength(std::string_view text, size_t i)
{
    if (text[i] == '\n')
        return 1;
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return 0;
}

// The line of text that holds the byte at offset, counted from 1.
int LineAt(std::string_view text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset;) {
        const size_t end = LineEndLength(text, i);
        line += end ? 1 : 0;
        i += std::max<size_t>(end, 1);
    }
    return line;
}

// Splits the row that starts at text[i] at its commas, and moves i past its line end. A cell in
// quotes may hold line breaks; lines counts those. False, with the reason, when a quote is left
// open or text follows a closing quote: where that row ends would be a guess.
bool SplitCells(std::string_view text, size_t& i, size_t keep, Cells& cells, int& lines, std::string& error)
{
    const auto atLineEnd = [&] { return i >= text.size() || LineEndLength(text, i) > 0; };
    for (;;) {
        std::string cell;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i < text.size() && text[i] == '"') {
            const int opened = lines;
            for (++i;; ++i) {
                if (i >= text.size()) {
                    // Named by the line where it opens.
                    lines = opened;
                    error = "a quote is not closed";
                    return false;
                }
                if (text[i] == '"' && (i + 1 >= text.size() || text[i + 1] != '"'))
                    break;
                if (const size_t end = LineEndLength(text, i)) {
                    ++lines;
                    cell += text.substr(i, end);
                    i += end - 1;
                    continue;
                }
                i += text[i] == '"' ? 1 : 0;
                cell += text[i];
            }
            for (++i; i < text.size() && (text[i] == ' ' || text[i] == '\t');)
                ++i;
            if (!atLineEnd() && text[i] != ',') {
                error = "text after a closing quote";
                return false;
            }
        } else {
            const size_t start = i;
            while (!atLineEnd() && text[i] != ',')
                ++i;
            cell = Trim(text.substr(start, i - start));
        }
        if (cells.kept.size() < keep)
            cells.kept.push_back(std::move(cell));
        ++cells.count;
        if (atLineEnd()) {
            i += i < text.size() ? LineEndLength(text, i) : 0;
            return true;
        }
        ++i;
    }
}

// Why text cannot be a plan as a whole (bytes that are no text, a doubled byte-order mark), with
// its line; empty when it can.
std::string CheckPlanText(std::string_view text)
{
    // A byte-order mark converted once more: a second mark, or the first read as Windows-1252.
    if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xC3\xAF\xC2\xBB\xC2\xBF"))
        return "line 1: the byte-order mark is there twice (the file was converted to UTF-8 twice); "
               "save the plan as CSV UTF-8 again";
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "line " + std::to_string(LineAt(text, nul)) +
               ": a NUL byte; a plan is text, saved as CSV UTF-8";
    if (const size_t valid = Utf8ValidLength(text); valid < text.size())
        return "line " + std::to_string(LineAt(text, valid)) +
               ": not UTF-8 text (such as Latin-1 or Windows-1252); save the plan as CSV UTF-8";
    return {};
}

// Whether a comment line would be a camera's row without its #: its MAC column holds a MAC.
bool ReadsAsRow(std::string_view line, const std::vector<std::string>& columns)
{
    const auto mac = std::find(columns.begin(), columns.end(), "mac");
    if (mac == columns.end())
        return false;
    const auto column = static_cast<size_t>(mac - columns.begin());
    Cells cells;
    size_t i = 0;
    int lines = 0;
    std::string error;
    return SplitCells(line, i, column + 1, cells, lines, error) && cells.kept.size() > column &&
           cells.kept[column].size() <= kLongestMacText && IsMacText(cells.kept[column]);
}

std::optional<bool> DhcpValue(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* yes : {"1", "yes", "on", "dhcp"})
        if (lower == yes)
            return true;
    for (const char* no : {"0", "no", "off", "static"})
        if (lower == no)
            return false;
    return std::nullopt;
}

bool ReadHeader(const Cells& cells, std::vector<std::string>& columns, std::string& error)
{
    columns = cells.kept;
    for (std::string& column : columns) {
        std::transform(column.begin(), column.end(), column.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const bool known = column == "mac" || column == "dhcp" ||
                           std::any_of(std::begin(kTextColumns), std::end(kTextColumns),
                                       [&](const auto& c) { return column == c.first; }) ||
                           IsRecordColumn(column);
        if (!known) {
            error = "unknown column " + Shown(column) + " in the first line";
            return false;
        }
        if (std::count(columns.begin(), columns.end(), column) > 1) {
            error = "column '" + column + "' appears twice";
            return false;
        }
    }
    if (std::find(columns.begin(), columns.end(), "mac") == columns.end()) {
        error = "the first line names no 'mac' column";
        return false;
    }
    return true;
}

PlanRow ReadRow(int number, const std::vector<std::string>& columns, const Cells& cells)
{
    PlanRow row;
    row.row = number;
    if (cells.count > columns.size()) {
        row.refused =
            std::to_string(cells.count) + " cells, but " + std::to_string(columns.size()) + " columns";
        return row;
    }
    for (size_t i = 0; i < cells.kept.size(); ++i) {
        const std::string& cell = cells.kept[i];
        if (cell.empty())
            continue;
        if (columns[i] == "mac") {
            // Shown in every report of the row: a cell too long for a MAC is kept cut.
            row.mac = cell.size() > kLongestMacText ? Cut(cell) : cell;
        } else if (columns[i] == "dhcp") {
            row.dhcp = DhcpValue(cell);
            if (!row.dhcp)
                row.refused = "dhcp " + Shown(cell) + " is neither 1 nor 0";
        } else if (IsRecordColumn(columns[i])) {
            row.extra.emplace_back(columns[i], cell);
        } else {
            // A value that a spreadsheet would take for a formula was saved behind a guard.
            const std::string_view value = HasFormulaGuard(cell) ? std::string_view(cell).substr(1) : cell;
            for (const auto& [name, member] : kTextColumns)
                if (columns[i] == name)
                    row.*member = FromUtf8(value);
        }
    }
    if (row.refused.empty())
        row.refused = CheckPlanRow(row);
    return row;
}

// Why the file could not be read, for a message.
std::string WhyUnreadable(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0)
        return std::string("cannot read it: ") + std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return "not a regular file; a plan is read only from one";
    if (static_cast<uint64_t>(status.st_size) > kMaxPlanBytes)
        return "larger than " + std::to_string(kMaxPlanBytes >> 20) + " MiB, more than a plan can be";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    return std::string("cannot read it") + (fd < 0 ? std::string(": ") + std::strerror(error) : "");
}

std::u16string CameraValue(const std::u16string& value)
{
    return value == u"0.0.0.0" ? std::u16string() : value;
}

} // namespace

std::string CheckPlanRow(const PlanRow& row)
{
    if (row.mac.empty())
        return "no MAC";
    if (row.mac.size() > kLongestMacText || !IsMacText(row.mac))
        return Shown(row.mac) + " is not a MAC address";
    if (row.dhcp == true && (row.ip || row.mask || row.gateway || row.dns1 || row.dns2))
        return "DHCP and a static address together";
    if (!row.ip && row.dhcp != false && (row.mask || row.gateway || row.dns1 || row.dns2))
        return "a mask, gateway or DNS server needs an ip (or dhcp 0)";
    if (row.ip && !CheckAddress(*row.ip, AddressMode::Required))
        return "address " + Shown(*row.ip) + " is not valid";
    if (row.mask && !CheckMask(*row.mask))
        return "mask " + Shown(*row.mask) + " is not valid";
    const std::pair<const char*, const std::optional<std::u16string>*> optional[] = {
        {"gateway", &row.gateway}, {"DNS 1", &row.dns1}, {"DNS 2", &row.dns2}};
    for (const auto& [what, value] : optional) {
        if (*value && !CheckAddress(**value, AddressMode::Optional))
            return std::string(what) + " " + Shown(**value) + " is not valid";
    }
    if (const auto problem = row.name ? CheckCameraName(*row.name, CameraInfo::kTextWidth - 1) : std::nullopt)
        return NameProblemText(*problem);
    // Passwords are never echoed, not even in a refusal.
    if (row.newPassword && !FitsSignIn(*row.newPassword))
        return "new password over " + std::to_string(kLongestSignInText) + " characters";
    return CheckRecordedRow(row);
}

PlanFile ReadPlanFile(const std::filesystem::path& path)
{
    if (const std::optional<std::string> text = ReadRegularFile(path, kMaxPlanBytes))
        return ParsePlan(*text);
    PlanFile plan;
    plan.error = WhyUnreadable(path);
    return plan;
}

PlanFile ParsePlan(std::string_view text)
{
    // What spreadsheets write at the start of "CSV UTF-8".
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    PlanFile plan;
    if (plan.error = CheckPlanText(text); !plan.error.empty())
        return plan;
    std::vector<std::string>& columns = plan.columns;
    std::unordered_map<std::string, int> seen; // MAC digits -> first row
    int number = 0;
    auto refuseFile = [&](const std::string& why) {
        plan.rows.clear();
        plan.error = "line " + std::to_string(number) + ": " + why;
        return plan;
    };
    for (size_t start = 0; start < text.size();) {
        ++number;
        size_t content = start;
        while (content < text.size() && (text[content] == ' ' || text[content] == '\t'))
            ++content;
        // Only a line that starts with # is a comment: a row whose first cell starts with # after a
        // space or a quote is a row.
        if (text[start] == '#' || content == text.size() || LineEndLength(text, content) > 0) {
            size_t end = start;
            while (end < text.size() && LineEndLength(text, end) == 0)
                ++end;
            if (text[start] == '#') {
                ++plan.comments;
                if (ReadsAsRow(text.substr(start, end - start), columns))
                    plan.commentedRows.push_back(number);
            }
            start = end + (end < text.size() ? LineEndLength(text, end) : 0);
            continue;
        }
        Cells cells;
        std::string error;
        int lines = 0;
        const bool split = SplitCells(text, start, (columns.empty() ? kColumnCount : columns.size()) + 1,
                                      cells, lines, error);
        if (!split) {
            number += lines;
            return refuseFile(error);
        }
        if (columns.empty()) {
            number += lines;
            if (!ReadHeader(cells, columns, plan.error))
                return plan;
            continue;
        }
        if (plan.rows.size() == kMaxPlanRows)
            return refuseFile("more than " + std::to_string(kMaxPlanRows) + " rows; split the plan");
        PlanRow row = ReadRow(number, columns, cells);
        if (row.refused.empty()) {
            const auto [first, inserted] = seen.emplace(MacKey(row.mac), number);
            if (!inserted)
                row.refused = "the camera of row " + std::to_string(first->second) + " again";
        }
        plan.rows.push_back(std::move(row));
        // The row keeps the line it starts on; the next starts after its last.
        number += lines;
    }
    if (columns.empty())
        plan.error = "the file is empty";
    return plan;
}

bool PlanTarget(const PlanRow& row, const CameraInfo& current, CameraInfo& target, std::string& reason)
{
    target = current;
    if (row.name)
        target.name = *row.name;
    if (row.dhcp == true) {
        target.dhcp = AddressSource::Dhcp;
        return true;
    }
    if (!row.ip && row.dhcp != false)
        return true;
    const StaticAddress input{
        row.ip.value_or(CameraValue(current.ip)), row.mask.value_or(CameraValue(current.mask)),
        row.gateway.value_or(CameraValue(current.gateway)), row.dns1.value_or(CameraValue(current.dns1)),
        row.dns2.value_or(CameraValue(current.dns2))};
    const StaticAddressCheck check = CheckStaticAddress(input);
    if (check.failed) {
        static const char* const names[] = {"address", "mask", "gateway", "DNS 1", "DNS 2"};
        const std::optional<std::u16string>* given[] = {&row.ip, &row.mask, &row.gateway, &row.dns1,
                                                        &row.dns2};
        const std::u16string* values[] = {&input.ip, &input.mask, &input.gateway, &input.dns1, &input.dns2};
        const auto field = static_cast<size_t>(*check.failed);
        // A value left out is the camera's own, which may not suit the new address.
        reason = std::string(names[field]) + " '" + ToUtf8(*values[field]) + "'" +
                 (*given[field] ? "" : " (the camera's)") + " is not valid" +
                 (*check.failed == AddressField::Gateway ? " for the address and mask" : "");
        return false;
    }
    StoreStaticAddress(check.normalised, target);
    target.dhcp = AddressSource::Static;
    return true;
}
