// SPDX-License-Identifier: Apache-2.0
#include "device/MacText.h"

#include <cctype>

std::string MacKey(std::string_view text)
{
    std::string key;
    // Every character that is not a hexadecimal digit is dropped, so "0A-FF" gives "0aff".
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

bool IsMacText(std::string_view text)
{
    // Only digits are counted: extra separators pass, but a thirteenth digit fails.
    return MacKey(text).size() == 12;
}
