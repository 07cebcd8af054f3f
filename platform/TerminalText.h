// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

// Text from a camera or a file, as plain output shows it: control characters (C0, DEL, C1),
// the characters that reorder or break lines (bidirectional overrides, U+2028, U+2029) and bytes
// that are no UTF-8 come out visibly escaped (\t, \r, \n, \xHH, \uHHHH), and a backslash as \\,
// so that a camera's name can neither drive the terminal nor forge rows, and reads back
// unambiguously.
std::string TerminalText(std::string_view utf8);
std::string TerminalText(std::u16string_view text);
