// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

// For terminals, JSON, Qt and skin files: UTF-16 <-> UTF-8, the one converter of the program.
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Strict: overlong forms, surrogates and code points past U+10FFFF are not characters. Each
// broken sequence becomes one U+FFFD (its longest valid start), and decoding goes on at the
// byte that broke it, so a bad byte never swallows the characters after it.
std::u16string FromUtf8(std::string_view text);
// How many bytes at the start of text are well-formed UTF-8 by the same rules: text.size() when
// all of it is.
size_t Utf8ValidLength(std::string_view text);

// One step of decoding: the character at the start of a text, or a broken sequence (its longest
// valid start, at least one byte) with valid false. FromUtf8 takes these steps.
struct Utf8Step
{
    char32_t c = 0;
    size_t length = 0;
    bool valid = false;
};
Utf8Step NextUtf8(std::string_view text);

// A JSON string literal, quotes included, always valid UTF-8: a broken sequence becomes U+FFFD.
// Control characters (C0, DEL, C1) are escaped, so that the text cannot drive a terminal.
std::string JsonString(std::string_view utf8);
