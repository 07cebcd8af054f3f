// SPDX-License-Identifier: Apache-2.0
#include "platform/Utf8.h"

#include "tests/unit/TestName.h"

#include <gtest/gtest.h>

namespace {

// An input byte string and the UTF-16 text that FromUtf8 must produce from it.
struct DecodeCase
{
    const char* what;
    std::string bytes;
    std::u16string text;
};

class FromUtf8Test : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(FromUtf8Test, Decodes)
{
    // The result is compared as a whole, so the count and position of each U+FFFD matter, not only
    // that some appear.
    EXPECT_EQ(FromUtf8(GetParam().bytes), GetParam().text);
}

// Each broken sequence is one U+FFFD, and decoding resumes at the byte that broke it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FromUtf8Test,
    testing::Values(
        DecodeCase{"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\U0001F600"},
        DecodeCase{"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeCase{"overlong NUL", std::string("\xC0\x80", 2), u"\uFFFD\uFFFD"},
        DecodeCase{"overlong slash in three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"overlong in four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"lead bytes that never start a character", "\xF5\xFF\xC1", u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"lone continuation", "\x80z", u"\uFFFDz"},
        DecodeCase{"cut short before a letter", "\xE2\x82z", u"\uFFFDz"},
        DecodeCase{"cut short at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
        DecodeCase{"new lead inside a sequence", "\xE2\xC3\xA9", u"\uFFFD\u00E9"}),
    [](const auto& info) { return TestName(info.param.what); });

// Utf8ValidLength counts the bytes of the longest valid prefix. For "ab\xE2\x82z" the answer is 2,
// because the sequence that starts at index 2 is broken by 'z'. A string that starts with a bad
// byte gives 0. NUL counts as valid text, so "a\0b" gives 3.
TEST(Utf8ValidLengthTest, EndsAtTheFirstBrokenSequence)
{
    // Pairs of input bytes and the expected prefix length in bytes; the empty string gives 0.
    const std::pair<std::string, size_t> cases[] = {
        {"", 0},
        {"a\xC3\xA9\xF0\x9F\x98\x80", 7},
        {"\xEF\xBF\xBD", 3}, // a replacement character written as such is text
        {"\xE9t\xE9", 0},    // Latin-1
        {"ab\xE2\x82z", 2},
        {"a\xF0\x9F\x98", 1},
        {"ok\xED\xA0\x80", 2},
        {std::string("a\0b", 3), 3},
    };
    // These cases have no test names, so the bytes are printed with each failure to show which
    // case failed.
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(Utf8ValidLength(bytes), valid) << testing::PrintToString(bytes);
}

// ToUtf8 writes each lone high or low surrogate as the three bytes of U+FFFD and keeps the letters
// between them.
TEST(ToUtf8Test, UnpairedSurrogatesBecomeReplacements)
{
    EXPECT_EQ(ToUtf8(u"a\xD800z\xDC00"), "a\xEF\xBF\xBDz\xEF\xBF\xBD");
    // A character of one UTF-16 unit and one written as a surrogate pair survive the round trip
    // through UTF-8 unchanged.
    EXPECT_EQ(FromUtf8(ToUtf8(u"\u00E9\U0001F600")), u"\u00E9\U0001F600");
}

// Input bytes and the complete JSON string literal that JsonString must return, with its
// surrounding quotes.
struct JsonCase
{
    const char* what;
    std::string bytes;
    std::string json;
};

class JsonStringTest : public testing::TestWithParam<JsonCase>
{
};

TEST_P(JsonStringTest, IsValidUtf8WithControlsEscaped)
{
    EXPECT_EQ(JsonString(GetParam().bytes), GetParam().json);
}

// U+FFFD is EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    testing::Values(JsonCase{"quotes, backslash and line ends", "a\"b\\\n\r\t", "\"a\\\"b\\\\\\n\\r\\t\""},
                    JsonCase{"C0 controls", std::string("\x1b[2J\0", 5), "\"\\u001b[2J\\u0000\""},
                    JsonCase{"DEL and C1 controls", "\x7f\xC2\x9D", "\"\\u007f\\u009d\""},
                    JsonCase{"characters kept", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                             "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
                    JsonCase{"bytes of no character", "\xFF\xFE", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
                    JsonCase{"Latin-1 text", "\xE9t\xE9", "\"\xEF\xBF\xBDt\xEF\xBF\xBD\""},
                    JsonCase{"cut short before a quote", "\xE2\x82\"", "\"\xEF\xBF\xBD\\\"\""},
                    JsonCase{"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& info) { return TestName(info.param.what); });

} // namespace
