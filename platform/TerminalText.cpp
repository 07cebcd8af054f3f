// SPDX-License-Identifier: Apache-2.0
#include "platform/TerminalText.h"

#include "platform/Utf8.h"

#include <cstdio>

namespace {

// Characters that a terminal acts on, or that change the order or the lines of what is shown.
bool NeedsEscape(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return true;
    constexpr char32_t kLayout[][2] = {
        {0x061C, 0x061C}, // Arabic letter mark
        {0x200E, 0x200F}, // left-to-right and right-to-left marks
        {0x2028, 0x202E}, // line and paragraph separators, embeddings and overrides
        {0x2066, 0x2069}, // isolates
    };
    for (const auto& range : kLayout) {
        if (c >= range[0] && c <= range[1])
            return true;
    }
    return false;
}

std::string Escaped(const char* format, unsigned value)
{
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string TerminalText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Step step = NextUtf8(utf8.substr(i));
        const std::string_view bytes = utf8.substr(i, step.length);
        i += step.length;
        if (!step.valid) {
            for (char byte : bytes)
                out += Escaped("\\x%02x", static_cast<unsigned char>(byte));
        } else if (step.c == '\\') {
            out += "\\\\";
        } else if (step.c == '\t' || step.c == '\r' || step.c == '\n') {
            out += step.c == '\t' ? "\\t" : step.c == '\r' ? "\\r" : "\\n";
        } else if (step.c < 0x80 && NeedsEscape(step.c)) {
            out += Escaped("\\x%02x", static_cast<unsigned>(step.c));
        } else if (NeedsEscape(step.c)) {
            out += Escaped("\\u%04x", static_cast<unsigned>(step.c));
        } else {
            out += bytes;
        }
    }
    return out;
}

std::string TerminalText(std::u16string_view text)
{
    return TerminalText(ToUtf8(text));
}
