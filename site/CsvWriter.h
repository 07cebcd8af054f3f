// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <span>
#include <string>
#include <string_view>

// CSV as every file the project writes it, and as the site plan's reader reads it back (RFC
// 4180): UTF-8, one line per row ending in a line feed, a cell in double quotes when it holds a
// comma, a quote or spaces at its ends.
// - Control characters (C0, DEL, C1) become spaces: no such text is a value a camera can store.
// - A cell that starts with =, +, - or @, which a spreadsheet would run as a formula, gets a
//   leading apostrophe; the plan reader drops it again (kFormulaGuard).

inline constexpr char kFormulaGuard = '\'';

std::string CsvCell(std::string_view utf8);
// The cells joined by commas, with the line's end.
std::string CsvLine(std::span<const std::string> cells);

// Whether a cell as read starts with the guard that CsvCell puts before a formula's first character.
bool HasFormulaGuard(std::string_view cell);
