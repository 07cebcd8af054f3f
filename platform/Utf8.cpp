// SPDX-License-Identifier: Apache-2.0
#include "platform/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace {

// Stands in for unpaired surrogates and for every broken UTF-8 sequence.
constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point in 1 to 4 bytes; for example U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 =
// 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Well-formed UTF-8 by lead byte (the Unicode standard's table 3-7); any other lead is invalid.
struct Utf8Lead
{
    // first and last bound the lead bytes that the row covers.
    uint8_t first;
    uint8_t last;
    // payloadMask keeps the lead's code point bits, continuations counts the bytes that follow,
    // and secondLow to secondHigh bound the second byte.
    uint8_t payloadMask;
    uint8_t continuations;
    uint8_t secondLow;
    uint8_t secondHigh;
};

constexpr Utf8Lead kLeads[] = {
    {0xC2, 0xDF, 0x1F, 1, 0x80, 0xBF}, {0xE0, 0xE0, 0x0F, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 0x0F, 2, 0x80, 0xBF},
    {0xED, 0xED, 0x0F, 2, 0x80, 0x9F}, {0xEE, 0xEF, 0x0F, 2, 0x80, 0xBF}, {0xF0, 0xF0, 0x07, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 0x07, 3, 0x80, 0xBF}, {0xF4, 0xF4, 0x07, 3, 0x80, 0x8F},
};

// Returns nullptr for bytes 0x80 to 0xC1 and 0xF5 and above, which cannot start a character.
const Utf8Lead* FindLead(uint8_t lead)
{
    for (const Utf8Lead& rule : kLeads) {
        if (lead >= rule.first && lead <= rule.last)
            return &rule;
    }
    return nullptr;
}

// Above U+FFFF a pair is written; for U+1F600, 0xF600 splits into 0x3D and 0x200, giving D83D
// DE00.
void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 | (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
}

} // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate joins the next unit only when that unit is a low surrogate; D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

Utf8Step NextUtf8(std::string_view text)
{
    // The text must not be empty, because the lead byte is read without a check.
    const auto lead = static_cast<uint8_t>(text[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Utf8Lead* rule = FindLead(lead);
    if (!rule)
        return {kReplacement, 1, false};
    char32_t c = lead & rule->payloadMask;
    size_t k = 0;
    // The loop also stops at the end of the text, so a sequence cut short counts as broken.
    for (; k < rule->continuations && k + 1 < text.size(); ++k) {
        const auto next = static_cast<uint8_t>(text[k + 1]);
        // Only the second byte has a narrower range; it rules out overlong forms, surrogates
        // and code points past U+10FFFF.
        const uint8_t low = k == 0 ? rule->secondLow : 0x80;
        const uint8_t high = k == 0 ? rule->secondHigh : 0xBF;
        if (next < low || next > high)
            break;
        // Each continuation adds its low six bits below those collected so far.
        c = (c << 6) | (next & 0x3F);
    }
    // A broken sequence ends before the byte that broke it, which starts over.
    if (k < rule->continuations)
        return {kReplacement, k + 1, false};
    // The step always covers the lead plus the continuations taken; "\xE2\x82" at the end of a
    // text stops with k = 1 and returns a broken step of length 2.
    return {c, k + 1, true};
}

std::u16string FromUtf8(std::string_view text)
{
    std::u16string out;
    // Each step of n bytes yields at most n UTF-16 units, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8Step step = NextUtf8(text.substr(i));
        // A broken step's U+FFFD is appended like any other character.
        AppendUtf16(out, step.c);
        i += step.length;
    }
    return out;
}

size_t Utf8ValidLength(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        // The first broken step ends the count at the offset where it starts.
        const Utf8Step step = NextUtf8(text.substr(i));
        if (!step.valid)
            break;
        i += step.length;
    }
    return i;
}

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (size_t i = 0; i < utf8.size();) {
        const Utf8Step step = NextUtf8(utf8.substr(i));
        i += step.length;
        // A broken sequence arrives as U+FFFD and is written as valid UTF-8 through the default
        // branch.
        switch (step.c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (step.c < 0x20 || (step.c >= 0x7F && step.c < 0xA0)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(step.c));
                out += escaped;
            } else {
                AppendUtf8(out, step.c);
            }
        }
    }
    return out + "\"";
}
