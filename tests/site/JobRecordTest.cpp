// SPDX-License-Identifier: Apache-2.0
// The job record: where it goes, that it is a plan the reader takes back with its own columns,
// that it holds no password and is its owner's alone, and which of its rows a rerun refuses.
#include "site/JobRecord.h"

#include "site/BatchRows.h"
#include "site/RecordColumns.h"
#include "tests/unit/TestName.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
std::string Text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Keeps the permission bits along with setuid, setgid and sticky; a failed stat leaves the zeroed
// struct, so it returns 0.
mode_t Mode(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Fills only the fields that the record writes; the rest keep their defaults.
BatchOutcome Outcome(BatchStage stage, BatchResult result, bool applied = false, std::string reason = {})
{
    BatchOutcome o;
    o.stage = stage;
    o.result = result;
    o.applied = applied;
    o.reason = std::move(reason);
    return o;
}

class JobRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the X's in place, so the pattern has to be a writable array, not a
        // string literal.
        char pattern[] = "/tmp/quillane-record-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_top = pattern;
    }
    // Removes the folder and whatever the test wrote under it.
    void TearDown() override { std::filesystem::remove_all(m_top); }

    std::filesystem::path m_top;
};

// Four cameras of a plan with both passwords; a name a spreadsheet would run, one with a comma.
const char* const kPlan =
    "mac,name,dhcp,ip,mask,gateway,new_password,id,password\n"
    "02:00:00:00:00:01,\"Gate, north\",0,198.19.1.21,255.255.255.0,198.19.1.254,S3cret-new,"
    "admin,S3cret-old\n"
    "02:00:00:00:00:02,'=Yard,,198.19.1.22,255.255.255.0,,S3cret-new,,S3cret-old\n"
    "02:00:00:00:00:03,Door,1,,,,,,\n"
    "02:00:00:00:00:04,Hall,,,,,S3cret-new,,\n";

// The record goes into a folder two levels deep that does not exist yet, and each level made is
// checked for owner-only modes.
TEST_F(JobRecordTest, IsAPlanWithItsOutcomesAndNoSecretForItsOwnerAlone)
{
    // Parsed from text so that the rows are those a plan file gives.
    const PlanFile plan = ParsePlan(kPlan);
    ASSERT_EQ(plan.error, "");
    const std::filesystem::path folder = m_top / "state" / "quillane";
    std::string error;
    const std::unique_ptr<JobRecord> record = JobRecord::Create(folder, plan.rows, "site.csv", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->path().parent_path(), folder);
    EXPECT_EQ(Mode(record->path()), 0600u);
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(m_top / "state"), 0700u);

    // 1 confirmed, 2 written (then killed), 3 stopped in flight, 4 never reached.
    EXPECT_TRUE(record->Note(0, Outcome(BatchStage::Waiting, BatchResult::Pending, true)));
    // A second note for a row replaces its result; row 0 keeps written "yes" and ends confirmed.
    EXPECT_TRUE(record->Note(0, Outcome(BatchStage::Done, BatchResult::Confirmed, true)));
    EXPECT_TRUE(record->Note(1, Outcome(BatchStage::Waiting, BatchResult::Pending, true)));
    EXPECT_TRUE(record->Note(
        2, Outcome(BatchStage::Done, BatchResult::Stopped, false, "stopped while it was being written")));

    const std::string text = Text(record->path());
    // Neither the new password nor the old one appears anywhere in the file.
    EXPECT_EQ(text.find("S3cret"), std::string::npos) << text;
    // The record reads back as a plan: the extra columns are reached through RecordedCell, and a
    // record can itself be run again.
    const PlanFile back = ReadPlanFile(record->path());
    ASSERT_EQ(back.error, "") << text;
    ASSERT_EQ(back.rows.size(), plan.rows.size());
    struct Expected
    {
        const char* written;
        const char* result;
        const char* detail;
        const char* refused;
    };
    // Row 3 asked for a new password that was never written, so a rerun refuses it; row 2 was
    // stopped too, but asked for no password, so it is not refused.
    const Expected expected[] = {
        {"yes", "confirmed", "", ""},
        {"yes", "pending", "", ""},
        {"", "stopped", "stopped while it was being written", ""},
        {"", "pending", "", "its new password was not set"},
    };
    for (size_t i = 0; i < back.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const PlanRow& was = plan.rows[i];
        const PlanRow& row = back.rows[i];
        EXPECT_EQ(row.mac, was.mac);
        EXPECT_EQ(row.name, was.name);
        EXPECT_EQ(row.dhcp, was.dhcp);
        EXPECT_EQ(row.ip, was.ip);
        EXPECT_EQ(row.mask, was.mask);
        EXPECT_EQ(row.gateway, was.gateway);
        EXPECT_EQ(row.id, was.id);
        // Both passwords are left out of the record, so they read back as absent.
        EXPECT_FALSE(row.newPassword);
        EXPECT_FALSE(row.password);
        // "1" marks that the plan asked for a new password, without keeping the password itself.
        EXPECT_EQ(RecordedCell(row, RecordColumn::kNewPasswordAsked), was.newPassword ? "1" : "");
        EXPECT_EQ(RecordedCell(row, RecordColumn::kWritten), expected[i].written);
        EXPECT_EQ(RecordedCell(row, RecordColumn::kResult), expected[i].result);
        EXPECT_EQ(RecordedCell(row, RecordColumn::kDetail), expected[i].detail);
        if (*expected[i].refused)
            EXPECT_NE(row.refused.find(expected[i].refused), std::string::npos) << row.refused;
        else
            EXPECT_EQ(row.refused, "");
    }

    // A record of that record keeps what the first run wrote, and names another file.
    const std::unique_ptr<JobRecord> again =
        JobRecord::Create(folder, back.rows, record->path().string(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_NE(again->path(), record->path());
    // The outcome here is not applied, yet row 1 keeps the written "yes" carried over from the
    // first record.
    EXPECT_TRUE(again->Note(1, Outcome(BatchStage::Done, BatchResult::Unchanged)));
    const PlanFile third = ReadPlanFile(again->path());
    ASSERT_EQ(third.error, "");
    EXPECT_EQ(RecordedCell(third.rows[1], RecordColumn::kWritten), "yes");
    EXPECT_EQ(RecordedCell(third.rows[1], RecordColumn::kNewPasswordAsked), "1");
    EXPECT_EQ(RecordedCell(third.rows[1], RecordColumn::kResult), "unchanged");
    EXPECT_EQ(Text(record->path()), text) << "a rerun must not touch the earlier record";
}

// A reason long enough to be cut, and a plan name holding a non-UTF-8 byte and a newline, still
// give a record that reads back as a plan.
TEST_F(JobRecordTest, ALongReasonOrAPathThatIsNoTextLeavesAPlan)
{
    PlanFile plan = ParsePlan("mac,name\n02:00:00:00:00:01,Gate\n02:00:00:00:00:02,Yard\n");
    std::string error;
    // A plan's path need not be text: it is named in the record's first line all the same.
    const std::unique_ptr<JobRecord> record = JobRecord::Create(m_top, plan.rows, "site-\xe9.csv\nx", error);
    ASSERT_TRUE(record) << error;
    // Quotes, commas and a character of two bytes across the cut.
    std::string reason;
    // 100 copies of a quote, é, a quote, a comma and a space, so the cut falls among quotes,
    // commas and a two-byte character.
    for (int i = 0; i < 100; ++i)
        reason += "\"é\", ";
    EXPECT_TRUE(record->Note(0, Outcome(BatchStage::Done, BatchResult::Refused, false, reason)));
    EXPECT_TRUE(record->Note(1, Outcome(BatchStage::Done, BatchResult::NotFound, false, "x")));
    const PlanFile back = ReadPlanFile(record->path());
    ASSERT_EQ(back.error, "");
    ASSERT_EQ(back.rows.size(), 2u);
    const std::string detail = RecordedCell(back.rows[0], RecordColumn::kDetail);
    EXPECT_FALSE(detail.empty());
    // rfind at position 0 finds the detail only at the reason's start, so the kept detail is a
    // prefix of the reason.
    EXPECT_EQ(reason.rfind(detail, 0), 0u) << detail;
    EXPECT_EQ(RecordedCell(back.rows[1], RecordColumn::kResult), "not found");
    // The row after the long detail still reads back with its own name.
    EXPECT_EQ(back.rows[1].name, u"Yard");
}

TEST_F(JobRecordTest, AFolderThatCannotBeMadeIsSaid)
{
    // A regular file where a folder is needed, so the record's folder cannot be made below it.
    std::ofstream(m_top / "file") << "x";
    std::string error;
    EXPECT_FALSE(JobRecord::Create(m_top / "file" / "quillane", {}, "plan", error));
    // The error names the path that failed.
    EXPECT_NE(error.find("file"), std::string::npos) << error;
}

// Row 0 asked for a new password that was never written, so reading the record refuses it;
// MakeBatchRows lifts that refusal once the batch page supplies a new password.
TEST_F(JobRecordTest, OnTheBatchPageARowAwaitingItsPasswordTakesThePages)
{
    const PlanFile record = ParsePlan("mac,name,new_password_asked,written,result\n"
                                      "02:00:00:00:00:01,Gate,1,,pending\n"
                                      "02:00:00:00:00:02,Yard,1,yes,stopped\n");
    ASSERT_EQ(record.error, "");
    ASSERT_NE(record.rows[0].refused, "");
    BatchSelection batch;
    batch.network = BatchNetwork::Plan;
    batch.cameras.resize(2);
    batch.cameras[0].macText = u"02:00:00:00:00:01";
    batch.cameras[1].macText = u"02:00:00:00:00:02";
    // First no password, then one.
    for (const char16_t* password : {u"", u"S3cret-new"}) {
        batch.newPassword = password;
        const BatchRows rows = MakeBatchRows(batch, {}, record);
        ASSERT_EQ(rows.rows.size(), 2u);
        // The refusal stays only while the batch gives no new password; row 1 was written, so it
        // is never refused.
        EXPECT_EQ(rows.rows[0].refused.empty(), !batch.newPassword.empty()) << rows.rows[0].refused;
        EXPECT_EQ(rows.rows[1].refused, "");
    }
}

struct FolderCase
{
    const char* what;
    // The descriptions name each case.
    const char* stateHome; // null: unset
    const char* expected;
};

class JobRecordFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(JobRecordFolderTest, FollowsTheStateHome)
{
    const FolderCase& c = GetParam();
    // HOME and XDG_STATE_HOME are saved, then set for the call and restored, so the process
    // environment is left as it was for other tests.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* old = std::getenv("XDG_STATE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("HOME", "/home/installer", 1);
    if (c.stateHome)
        ::setenv("XDG_STATE_HOME", c.stateHome, 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    // Read while the test's values are set, before they are restored.
    const std::filesystem::path folder = JobRecordFolder();
    ::setenv("HOME", home.c_str(), 1);
    if (old)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(folder, std::filesystem::path(c.expected));
}

// Only an absolute XDG_STATE_HOME is used; unset, empty or relative values fall back to
// HOME/.local/state, with "quillane" appended in every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobRecordFolderTest,
    testing::Values(FolderCase{"set", "/srv/state", "/srv/state/quillane"},
                    FolderCase{"unset", nullptr, "/home/installer/.local/state/quillane"},
                    FolderCase{"empty", "", "/home/installer/.local/state/quillane"},
                    FolderCase{"relative", "state", "/home/installer/.local/state/quillane"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return TestName(info.param.what); });

// Which rows of a record a rerun refuses: one whose new password the record cannot show set.
struct RecordedRowCase
{
    const char* what;
    const char* asked;
    const char* written;
    const char* result;
    bool newPassword; // the plan gives the password again
    bool refused;
};

class RecordedRowTest : public testing::TestWithParam<RecordedRowCase>
{
};

// Builds a one-row record from the case's cells and checks whether reading it refuses the row.
TEST_P(RecordedRowTest, RefusesOnlyAPasswordItCannotShowSet)
{
    const RecordedRowCase& c = GetParam();
    // E.g. "never reached" gives the row "02:00:00:00:00:01,,1,,pending".
    const PlanFile plan =
        ParsePlan(std::string("mac,new_password,new_password_asked,written,result\n") + "02:00:00:00:00:01," +
                  (c.newPassword ? "S3cret" : "") + "," + c.asked + "," + c.written + "," + c.result + "\n");
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(!plan.rows[0].refused.empty(), c.refused) << plan.rows[0].refused;
}

// A row is refused only when a password was asked, written is not "yes", the result is not
// unchanged, and the plan does not give the password again; "answer lost" in written does not
// count as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedRowTest,
    testing::Values(RecordedRowCase{"no password asked", "", "", "stopped", false, false},
                    RecordedRowCase{"written", "1", "yes", "pending", false, false},
                    RecordedRowCase{"confirmed", "1", "yes", "confirmed", false, false},
                    RecordedRowCase{"held already", "1", "", "unchanged", false, false},
                    RecordedRowCase{"never reached", "1", "", "pending", false, true},
                    RecordedRowCase{"stopped while written", "1", "", "stopped", false, true},
                    RecordedRowCase{"answer lost", "1", "answer lost", "confirmed", false, true},
                    RecordedRowCase{"failed", "1", "", "failed", false, true},
                    RecordedRowCase{"given again", "1", "", "pending", true, false}),
    [](const testing::TestParamInfo<RecordedRowCase>& info) { return TestName(info.param.what); });

} // namespace
