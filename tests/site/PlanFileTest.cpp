// SPDX-License-Identifier: Apache-2.0
#include "site/PlanFile.h"

#include "device/SettingsConfirmation.h"
#include "platform/Utf8.h"
#include "site/BatchRows.h"
#include "site/PlanCsvWriter.h"
#include "tests/unit/TestName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Three columns, so a data row is a MAC, a name and a dhcp cell that may be empty or read as 1 or
// 0.
const std::string kHeader = "mac,name,dhcp\n";
const std::string kMac = "02:00:00:00:00:01";

struct PlanCase
{
    const char* what;
    std::string text;
    std::string error;   // part of the file's error; empty: the file is used
    std::string refused; // part of the first row's refusal; empty: the row goes on
    std::u16string name; // the first row's name, when it goes on
};

// Lets gtest print a case by its description instead of dumping its text, some of which is huge.
void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.what;
}

class PlanTextTest : public testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanTextTest, ReadsOrRefuses)
{
    const PlanCase& c = GetParam();
    const PlanFile plan = ParsePlan(c.text);
    if (!c.error.empty()) {
        EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
        EXPECT_TRUE(plan.rows.empty()) << "no row of an unusable file may be used";
        return;
    }
    ASSERT_EQ(plan.error, "");
    ASSERT_FALSE(plan.rows.empty());
    const PlanRow& row = plan.rows.front();
    // A row-level problem leaves the file usable and only refuses that row; these cases look only
    // at the first row.
    if (!c.refused.empty()) {
        EXPECT_NE(row.refused.find(c.refused), std::string::npos) << row.refused;
        return;
    }
    EXPECT_EQ(row.refused, "");
    EXPECT_EQ(row.name, c.name);
}

// Long enough that a message quoting it whole would stand out; the expectations below look for a
// cut prefix ending in "...".
const std::string kHugeCell(200000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Plans, PlanTextTest,
    testing::Values(
        PlanCase{"byte-order mark of CSV UTF-8", "\xEF\xBB\xBF" + kHeader + kMac + ",Door,\n", "", "",
                 u"Door"},
        PlanCase{"CRLF line ends", "mac,name\r\n" + kMac + ",Door\r\n", "", "", u"Door"},
        PlanCase{"quoted: commas, quotes and end spaces kept", kHeader + kMac + ", \" Door, \"\"A\"\" \" ,\n",
                 "", "", u" Door, \"A\" "},
        PlanCase{"unquoted: end spaces dropped, a quote inside kept", kHeader + kMac + ",  Do\"or  ,\n", "",
                 "", u"Do\"or"},
        PlanCase{"comments and empty lines skipped", "# site\n\n" + kHeader + "  \n# x\n" + kMac + ",Door,\n",
                 "", "", u"Door"},
        PlanCase{"quote left open", kHeader + kMac + ",\"Door,\n02:00:00:00:00:02,Gate,\n",
                 "line 2: a quote is not closed", "", u""},
        PlanCase{"quote left open in the first line", "mac,\"name\n", "line 1: a quote is not closed", "",
                 u""},
        PlanCase{"text after a closing quote", kHeader + kMac + ",\"Door\" A,\n",
                 "line 2: text after a closing quote", "", u""},
        PlanCase{"NUL byte in a cell", kHeader + kMac + std::string(",Do\0or,\n", 8), "line 2: a NUL byte",
                 "", u""},
        PlanCase{"UTF-16 text", std::string("\xFF\xFEm\0a\0c\0\n\0", 10), "line 1: a NUL byte", "", u""},
        PlanCase{"nothing but comments", "# mac,name\n", "the file is empty", "", u""},
        PlanCase{"unknown column, cut", "mac," + kHugeCell + "\n", "unknown column 'xxxxxxxxxx", "", u""},
        PlanCase{"more cells than columns", kHeader + kMac + ",Door,1,extra\n", "", "4 cells, but 3 columns",
                 u""},
        PlanCase{"a line of commas", kHeader + kMac + std::string(1000000, ','), "",
                 "1000001 cells, but 3 columns", u""},
        PlanCase{"huge MAC cell", kHeader + kHugeCell + ",Door,\n", "", "x...' is not a MAC address", u""},
        PlanCase{"huge dhcp cell", kHeader + kMac + ",Door," + kHugeCell + "\n", "",
                 "x...' is neither 1 nor 0", u""},
        PlanCase{"control characters shown as ?", kHeader + kMac + ",Door,\x1b[2J\n", "", "dhcp '?[2J'", u""},
        PlanCase{"a first cell that starts with # is a row", "name,mac\n\"#1 Door\"," + kMac + "\n", "", "",
                 u"#1 Door"},
        PlanCase{"a comment only at the start of the line", "mac,name\n  # x,Door\n", "",
                 "'# x' is not a MAC address", u""},
        PlanCase{"bare CR line ends", "mac,name\r" + kMac + ",Door\r", "", "", u"Door"},
        PlanCase{"Latin-1 text", kHeader + kMac + ",Door,\n02:00:00:00:00:02,\xE9t\xE9,\n",
                 "line 3: not UTF-8 text", "", u""},
        PlanCase{"Latin-1 text after bare CR line ends", "mac,name\r" + kMac + ",Door\r\r\n\xE9t\xE9\r",
                 "line 4: not UTF-8 text", "", u""},
        PlanCase{"a UTF-8 sequence cut short", kHeader + kMac + ",Caf\xC3,\n", "line 2: not UTF-8 text", "",
                 u""},
        PlanCase{"byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + kMac + ",Door,\n",
                 "line 1: the byte-order mark is there twice", "", u""},
        PlanCase{"byte-order mark read as Windows-1252 and saved again",
                 "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" + kHeader + kMac + ",Door,\n",
                 "line 1: the byte-order mark is there twice", "", u""},
        PlanCase{"NUL byte after a quoted line break",
                 "mac,name\n" + kMac + ",\"Door\nA\"\n" + std::string("x\0", 2), "line 4: a NUL byte", "",
                 u""},
        PlanCase{"quote left open after a quoted line break",
                 "mac,name\n" + kMac + ",\"Door\nA\"\n02:00:00:00:00:02,\"Gate\n",
                 "line 4: a quote is not closed", "", u""},
        PlanCase{"text after a quote closed on a later line", "mac,name\n" + kMac + ",\"Door\r\nA\" B\n",
                 "line 3: text after a closing quote", "", u""}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(PlanTextTest, MessagesNeverEchoAHugeCell)
{
    // The first row has a huge MAC and a huge dhcp cell; the second and third rows share one MAC.
    const PlanFile plan = ParsePlan(kHeader + kHugeCell + ",Door," + kHugeCell + "\n" + kMac + ",Door,1\n" +
                                    kMac + ",Door,1\n");
    // Even the row with two bad cells stays in the result as a refused row rather than ending the
    // file.
    ASSERT_EQ(plan.rows.size(), 3u);
    for (const PlanRow& row : plan.rows) {
        EXPECT_LT(row.refused.size(), 100u) << row.refused.substr(0, 100);
        // The stored MAC text is cut as well, not only the message.
        EXPECT_LT(row.mac.size(), 100u);
    }
    EXPECT_EQ(plan.rows[2].refused, "the camera of row 3 again");
}

TEST(PlanTextTest, RowsKeepTheLineTheyStartOnAndCommentsAreCounted)
{
    // Lines: comment, header, a comment that reads as a row, a row over two lines (a CRLF inside
    // its quotes), an empty line, a row, a comment that has no MAC where the MACs are.
    const PlanFile plan =
        ParsePlan("# site,02:00:00:00:00:08\nName,MAC\r\n#1 Door,02:00:00:00:00:09\r\"Door\r\nA\"," + kMac +
                  "\n\n Gate,02:00:00:00:00:02\n#02:00:00:00:00:03,Yard\n");
    ASSERT_EQ(plan.error, "");
    // Header names come back lowercased, in the file's own order.
    EXPECT_EQ(plan.columns, (std::vector<std::string>{"name", "mac"}));
    EXPECT_EQ(plan.comments, 3u);
    EXPECT_EQ(plan.commentedRows, std::vector<int>{3});
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[0].row, 4);
    EXPECT_EQ(plan.rows[0].mac, kMac);
    // Quoted text keeps its CR LF unchanged.
    EXPECT_EQ(plan.rows[0].name, u"Door\r\nA");
    EXPECT_EQ(plan.rows[1].row, 7);
    EXPECT_EQ(plan.rows[1].name, u"Gate");
}

TEST(PlanTextTest, AnEmptyNewPasswordCellLeavesThePasswordAlone)
{
    // The cells are empty, quoted empty, unquoted spaces and a quoted space. Unquoted end spaces
    // are dropped, so the first three are all empty and leave newPassword unset.
    const PlanFile plan = ParsePlan("mac,new_password\n" + kMac + ",\n02:00:00:00:00:02,\"\"\n" +
                                    "02:00:00:00:00:03,  \n02:00:00:00:00:04,\" \"\n");
    ASSERT_EQ(plan.rows.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(plan.rows[i].newPassword, std::nullopt) << "row " << plan.rows[i].row;
    EXPECT_EQ(plan.rows[3].newPassword, u" ") << "a quoted space is a password";
}

TEST(PlanTextTest, RowsUpToTheLimit)
{
    // Builds each MAC from the six digits of 100000 + i taken in pairs: i = 0 gives
    // 02:00:00:10:00:00, and i = 1 gives 02:00:00:10:00:01.
    std::string text = "mac\n";
    for (size_t i = 0; i < kMaxPlanRows; ++i)
        text += "02:00:00:" + std::to_string(100000 + i).substr(0, 2) + ":" +
                std::to_string(100000 + i).substr(2, 2) + ":" + std::to_string(100000 + i).substr(4, 2) +
                "\n";
    const PlanFile full = ParsePlan(text);
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.rows.size(), kMaxPlanRows);
    const PlanFile over = ParsePlan(text + "02:00:00:99:99:99\n");
    EXPECT_EQ(over.error, "line " + std::to_string(kMaxPlanRows + 2) + ": more than " +
                              std::to_string(kMaxPlanRows) + " rows; split the plan");
    EXPECT_TRUE(over.rows.empty());
}

class PlanFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place and creates the folder, so each test gets its own
        // empty folder; TearDown removes it with everything in it.
        char name[] = "/tmp/quillane-plan-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(PlanFileTest, OnlyARegularFileWithinTheLimitIsRead)
{
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is read.
    std::ofstream(folder / "plan.csv") << kHeader << kMac << ",Door,\n";
    EXPECT_EQ(ReadPlanFile(folder / "plan.csv").rows.size(), 1u);

    const std::filesystem::path big = folder / "big.csv";
    std::ofstream(big) << kHeader;
    // Grows the file to one byte over the limit without writing any contents.
    std::filesystem::resize_file(big, kMaxPlanBytes + 1);
    const std::filesystem::path fifo = folder / "pipe.csv";
    // A FIFO with no writer would block an open for reading, and /dev/zero never ends; both are
    // expected to be refused as not regular files rather than read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder / "missing.csv", "cannot read it: No such file or directory"},
        {folder, "not a regular file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "larger than 16 MiB"},
    };
    for (const auto& [path, error] : refused) {
        SCOPED_TRACE(path.string());
        const PlanFile plan = ReadPlanFile(path);
        EXPECT_NE(plan.error.find(error), std::string::npos) << plan.error;
        EXPECT_TRUE(plan.rows.empty());
    }
}

CameraInfo StaticCamera(std::u16string mac, std::u16string name)
{
    CameraInfo camera;
    camera.macText = std::move(mac);
    camera.name = std::move(name);
    camera.ip = u"198.19.1.10";
    camera.mask = u"255.255.255.0";
    camera.gateway = u"0.0.0.0";
    camera.dns1 = u"198.19.1.53";
    camera.dns2 = u"0.0.0.0";
    return camera;
}

TEST(SavedCameraListTest, ReadsBackAsAPlanThatChangesNothing)
{
    // Names with commas, quotes, end spaces, non-ASCII text, nothing at all and leading formula
    // characters must all survive being written and read back; the MACs use dots between bytes.
    std::vector<CameraInfo> cameras = {
        StaticCamera(u"02.00.00.00.00.01", u"Door, A1"),
        StaticCamera(u"02.00.00.00.00.02", u"Say \"hi\""),
        StaticCamera(u"02.00.00.00.00.03", u"  spaced  "),
        StaticCamera(u"02.00.00.00.00.04", u"Stra\u00dfe #4"),
        StaticCamera(u"02.00.00.00.00.05", u""),
        StaticCamera(u"02.00.00.00.00.06", u"\""),
        // What a spreadsheet would run as a formula is saved behind a guard and read back without.
        StaticCamera(u"02.00.00.00.00.08", u"=HYPERLINK(\"x\")"),
        StaticCamera(u"02.00.00.00.00.09", u"+1 Gate"),
        StaticCamera(u"02.00.00.00.00.0a", u"-Door"),
        StaticCamera(u"02.00.00.00.00.0b", u"@home"),
        StaticCamera(u"02.00.00.00.00.0c", u"'=guarded already"),
    };
    // Gives one camera a real gateway, so a set gateway is round-tripped as well as an unset one.
    cameras[5].gateway = u"198.19.1.1";
    CameraInfo dhcp = StaticCamera(u"02.00.00.00.00.07", u"Yard");
    dhcp.dhcp = AddressSource::Dhcp;
    cameras.push_back(dhcp);

    // FoundCamerasCsv writes the cameras as found. Reading that text back and applying each row to
    // its own camera must change no network setting.
    const PlanFile plan = ParsePlan(FoundCamerasCsv(cameras));
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.rows.size(), cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        SCOPED_TRACE(ToUtf8(cameras[i].name));
        const PlanRow& row = plan.rows[i];
        ASSERT_EQ(row.refused, "");
        CameraInfo target;
        std::string reason;
        // PlanTarget works out what the row would set on that camera; when it fails, the test
        // prints its reason.
        ASSERT_TRUE(PlanTarget(row, cameras[i], target, reason)) << reason;
        EXPECT_TRUE(CompareNetworkSettings(target, cameras[i]).empty())
            << ToUtf8(DescribeDifferences(CompareNetworkSettings(target, cameras[i])));
    }
}

TEST(SavedCameraListTest, NoCellStartsAFormulaInASpreadsheet)
{
    const CameraInfo cameras[] = {StaticCamera(u"02.00.00.00.00.01", u"=1+1"),
                                  StaticCamera(u"02.00.00.00.00.02", u"@SUM(A1)")};
    const std::string text = FoundCamerasCsv(cameras);
    // A cell starting with = or @ is written with a leading apostrophe, so a spreadsheet shows it
    // as text.
    EXPECT_NE(text.find("\n02.00.00.00.00.01,'=1+1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\n02.00.00.00.00.02,'@SUM(A1),"), std::string::npos) << text;
}

TEST(SavedCameraListTest, ALineBreakInANameStaysInItsRow)
{
    const CameraInfo camera = StaticCamera(u"02.00.00.00.00.01", u"two\r\nlines,\tand a tab\u009d");
    const PlanFile plan = ParsePlan(FoundCamerasCsv({&camera, 1}));
    ASSERT_EQ(plan.rows.size(), 1u);
    // CR, LF, the tab and the C1 control U+009D each become one space, so CR LF gives two spaces.
    // The row and its later cells stay in place.
    EXPECT_EQ(plan.rows[0].name, u"two  lines, and a tab ");
    EXPECT_EQ(plan.rows[0].refused, "");
    EXPECT_EQ(plan.rows[0].ip, u"198.19.1.10");
}

// A batch's rows saved before Apply and read back set every camera up as the rows themselves do:
// a shared value left empty (none) must not come back as "keep the camera's".
TEST(SavedPlanTest, ReadsBackAsTheRowsThatWereComputed)
{
    BatchSelection batch;
    batch.cameras = {StaticCamera(u"02.00.00.00.00.01", u"Door"),
                     StaticCamera(u"02.00.00.00.00.02", u"Gate")};
    // The second camera has its own dns2 and gateway, while the shared values leave two slots
    // empty. The saved file must carry those empty slots as none, not as "keep the camera's".
    batch.cameras[1].dns2 = u"198.19.1.54";
    batch.cameras[1].gateway = u"198.19.1.1";
    batch.newPassword = u"Secret-1";
    for (BatchNetwork network : {BatchNetwork::Static, BatchNetwork::Dhcp}) {
        SCOPED_TRACE(int(network));
        batch.network = network;
        batch.shared = {u"198.19.1.20", u"255.255.255.0", u"", u"198.19.1.53", u""};
        // Message 0 means the rows were computed without a complaint.
        const BatchRows computed = MakeBatchRows(batch, {}, PlanFile{});
        ASSERT_EQ(computed.message, 0);
        const std::string text = PlanRowsCsv(computed.rows);
        // The new password is part of the batch but must never appear in the saved text.
        EXPECT_EQ(text.find("Secret-1"), std::string::npos) << "a password was saved: " << text;
        const PlanFile plan = ParsePlan(text);
        ASSERT_EQ(plan.error, "");
        ASSERT_EQ(plan.rows.size(), batch.cameras.size());
        for (size_t i = 0; i < batch.cameras.size(); ++i) {
            EXPECT_EQ(plan.rows[i].refused, "");
            EXPECT_EQ(plan.rows[i].mac, ToUtf8(batch.cameras[i].macText));
            CameraInfo fromRows;
            CameraInfo fromFile;
            std::string reason;
            ASSERT_TRUE(PlanTarget(computed.rows[i], batch.cameras[i], fromRows, reason)) << reason;
            ASSERT_TRUE(PlanTarget(plan.rows[i], batch.cameras[i], fromFile, reason)) << reason;
            // Rows as computed and rows read back must give the same network settings on each
            // camera.
            EXPECT_TRUE(CompareNetworkSettings(fromFile, fromRows).empty())
                << ToUtf8(DescribeDifferences(CompareNetworkSettings(fromFile, fromRows)));
        }
    }
}

TEST(SavedPlanTest, RefusedRowsAreLeftOut)
{
    PlanRow kept;
    kept.mac = "02.00.00.00.00.01";
    kept.dhcp = true;
    PlanRow refused = kept;
    refused.mac = "02.00.00.00.00.02";
    // The row refused as not in the plan is left out of the saved text. Only the header and the
    // DHCP row remain, with the DHCP row's unset cells written empty.
    refused.refused = kNotInThePlan;
    const PlanRow rows[] = {refused, kept};
    EXPECT_EQ(PlanRowsCsv(rows), "mac,name,dhcp,ip,mask,gateway,dns1,dns2\n02.00.00.00.00.01,,1,,,,,\n");
}

} // namespace
