// SPDX-License-Identifier: Apache-2.0
#include "platform/TerminalText.h"

#include "tests/unit/TestName.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase
{
    const char* what;
    std::string text;
    std::string shown;
};

// GoogleTest finds this overload by argument lookup when it prints a failing parameter. Printing
// only the label keeps the raw control bytes of the case out of the test log.
void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.what;
}

// Each ShownCase becomes one test, named by TestName from its label.
class TerminalTextTest : public testing::TestWithParam<ShownCase>
{
};

TEST_P(TerminalTextTest, EscapesWhatATerminalWouldActOn)
{
    // The whole result is compared, so each case also fixes that the characters around an escape
    // pass through unchanged.
    EXPECT_EQ(TerminalText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalTextTest,
    testing::Values(ShownCase{"plain text and Windows-1252 letters kept", "Caf\xC3\xA9 \xE2\x82\xAC 5",
                              "Caf\xC3\xA9 \xE2\x82\xAC 5"},
                    ShownCase{"title sequence", "\x1B]0;owned\x07x", "\\x1b]0;owned\\x07x"},
                    ShownCase{"clear screen", "\x1B[2J", "\\x1b[2J"},
                    ShownCase{"forged rows", "Door\tQC\t198.18.0.9\r\nGate",
                              "Door\\tQC\\t198.18.0.9\\r\\nGate"},
                    ShownCase{"backspace and delete", "a\x08\x7F", "a\\x08\\x7f"},
                    ShownCase{"NUL", std::string("a\0b", 3), "a\\x00b"},
                    ShownCase{"C1 controls as UTF-8",
                              "\xC2\x9B"
                              "2J\xC2\x9D",
                              "\\u009b2J\\u009d"},
                    ShownCase{"right-to-left override", "cam\xE2\x80\xAEgpj", "cam\\u202egpj"},
                    ShownCase{"line separator",
                              "a\xE2\x80\xA8"
                              "b",
                              "a\\u2028b"},
                    ShownCase{"bytes that are no UTF-8",
                              "\xFF\xFE"
                              "a\xE2\x82",
                              "\\xff\\xfea\\xe2\\x82"},
                    ShownCase{"backslash doubled, so that escapes read back", "a\\x1b", "a\\\\x1b"}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(TerminalTextTest, TakesUtf16)
{
    EXPECT_EQ(TerminalText(u"\u00C9t\u00E9\u001B\u0081"), "\xC3\x89t\xC3\xA9\\x1b\\u0081");
}

} // namespace
