// SPDX-License-Identifier: Apache-2.0
#include "device/NameChecks.h"

#include "platform/Utf8.h"
#include "site/PlanFile.h"
#include "tests/unit/TestName.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One name and the exact text both CheckCameraName and CheckPlanRow must give for it.
struct NameCase
{
    const char* what;
    std::u16string name;
    std::string problem; // empty: the camera can store it
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.what;
}

class NameCases : public testing::TestWithParam<NameCase>
{
};

// The limit every case is checked against; it matches what CameraNameLimit gives for the shipped
// template below.
constexpr size_t kLimit = 63;

// Turns the optional problem into its text, or an empty string when there is none, so one
// comparison covers both outcomes.
std::string Problem(std::u16string_view name)
{
    const auto problem = CheckCameraName(name, kLimit);
    return problem ? NameProblemText(*problem) : std::string();
}

TEST_P(NameCases, AcceptedOrRefusedNamingTheCharacter)
{
    EXPECT_EQ(Problem(GetParam().name), GetParam().problem);
}

// A plan's rows, and so the batch page, refuse the same names with the same words.
TEST_P(NameCases, APlanRowRefusesTheSame)
{
    // A well-formed MAC: the names that pass expect an empty result, so the row must not fail on
    // its MAC.
    PlanRow row;
    row.mac = "02:00:00:00:00:01";
    row.name = GetParam().name;
    EXPECT_EQ(CheckPlanRow(row), GetParam().problem);
}

// Exactly kLimit characters, the longest name accepted; one more is refused.
const std::u16string kLongest(kLimit, u'x');

// The last case puts 100 characters before a carriage return and expects the control character,
// not the length, to be reported. The surrogate pair for U+1F6AA is named as one character, and
// the U+202E message leaves the character itself out.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCases,
    testing::Values(NameCase{"empty", u"", ""},
                    NameCase{"Windows-1252 letters and signs", u"Caf\u00E9 \u20AC \u0152\u017D\u2122 #1", ""},
                    NameCase{"the longest", kLongest, ""},
                    NameCase{"one over the longest", kLongest + u"x", "name over 63 characters"},
                    NameCase{"line break", u"a\nb", "name has the control character U+000A"},
                    NameCase{"escape sequence", u"\u001B]0;x\u0007", "name has the control character U+001B"},
                    NameCase{"tab", u"Door\tGate", "name has the control character U+0009"},
                    NameCase{"DEL", u"a\u007F", "name has the control character U+007F"},
                    // Windows-1252 has no character at 0x81: it reads back as this C1 control.
                    NameCase{"C1 control of a hole in the code page", u"a\u0081",
                             "name has the control character U+0081"},
                    NameCase{"Greek omega", u"\u03A9 \u20AC \u00E9",
                             "name has the character '\u03A9' (U+03A9), which the camera cannot store"},
                    NameCase{"character past U+FFFF", u"Door \U0001F6AA",
                             "name has the character '\U0001F6AA' (U+1F6AA), which the camera cannot store"},
                    NameCase{"right-to-left override, not shown", u"cam\u202Egpj",
                             "name has the character (U+202E), which the camera cannot store"},
                    NameCase{"control found before the length", std::u16string(100, u'x') + u"\r",
                             "name has the control character U+000D"}),
    [](const auto& info) { return TestName(info.param.what); });

// Gives each test its own folder for template files and removes it afterwards.
class NameLimitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six Xs in place, so the name must be a writable array.
        char name[] = "/tmp/quillane-names-XXXXXX";
        // ASSERT here stops the test before it writes into a folder that was never made.
        ASSERT_NE(::mkdtemp(name), nullptr);
        m_folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(NameLimitTest, FromTheTemplatesNameField)
{
    EXPECT_EQ(CameraNameLimit(QUILLANE_TEMPLATE_DIR), 63u) << "the shipped template";
    // Each temporary ofstream is closed at the end of its statement, so the file is complete
    // before it is read, and each one truncates what the last wrote. The limit comes from the
    // fifth field, 20, not from the 64 before it.
    std::ofstream(m_folder / "SetBasic_temp") << "CameraName;64;text;rw=name;20;IPCAM;TC2S\r\n";
    EXPECT_EQ(CameraNameLimit(m_folder), 20u);
    // Never more than a camera record keeps.
    std::ofstream(m_folder / "SetBasic_temp") << "CameraName;200;text;rw=name;150;IPCAM;TC2S\r\n";
    // 150 in the fifth field is cut down to 63.
    EXPECT_EQ(CameraNameLimit(m_folder), 63u);
    // A template without a CameraName line, and then a folder that does not exist, both fall back
    // to 63.
    std::ofstream(m_folder / "SetBasic_temp") << "CameraIP;16;text;rw=ip;15;IPCAM;TC2S\r\n";
    EXPECT_EQ(CameraNameLimit(m_folder), 63u) << "no name field";
    EXPECT_EQ(CameraNameLimit(m_folder / "missing"), 63u);
}

} // namespace
