// SPDX-License-Identifier: Apache-2.0
#include "site/CsvWriter.h"

namespace {

// Whether the cell, past any guards already there, starts what a spreadsheet runs as a formula.
bool StartsFormula(std::string_view cell)
{
    const size_t first = cell.find_first_not_of(kFormulaGuard);
    return first != std::string_view::npos &&
           std::string_view("=+-@").find(cell[first]) != std::string_view::npos;
}

// C0 and DEL are one byte; C1 (U+0080..U+009F) is 0xC2 followed by 0x80..0x9F.
std::string BlankControls(std::string_view utf8)
{
    std::string cell;
    cell.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            cell += ' ';
            ++i;
        } else {
            cell += c < 0x20 || c == 0x7F ? ' ' : utf8[i];
        }
    }
    return cell;
}

} // namespace

std::string CsvCell(std::string_view utf8)
{
    std::string cell = BlankControls(utf8);
    // One more guard than the cell holds, so that the reader's dropping one gives the cell back.
    if (StartsFormula(cell))
        cell.insert(cell.begin(), kFormulaGuard);
    const bool quoted = cell.find_first_of(",\"") != std::string::npos ||
                        (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!quoted)
        return cell;
    std::string text = "\"";
    for (char c : cell) {
        text += c;
        if (c == '"')
            text += '"';
    }
    return text + "\"";
}

std::string CsvLine(std::span<const std::string> cells)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        line += CsvCell(cells[i]);
    }
    return line + "\n";
}

bool HasFormulaGuard(std::string_view cell)
{
    return cell.starts_with(kFormulaGuard) && StartsFormula(cell);
}
