// SPDX-License-Identifier: Apache-2.0
#include "site/JobRecord.h"

#include "device/SettingsConfirmation.h"
#include "platform/Utf8.h"
#include "site/CsvWriter.h"
#include "site/RecordColumns.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The widths of the cells that are overwritten in place: the longest word of each, and room for
// a reason.
constexpr size_t kWrittenWidth = 12;
constexpr size_t kResultWidth = 16;
constexpr size_t kDetailWidth = 160;

// Pads with trailing spaces up to width and never cuts: Padded("yes", 12) gives "yes" and nine
// spaces, while a longer cell comes back whole.
std::string Padded(std::string cell, size_t width)
{
    cell.resize(std::max(cell.size(), width), ' ');
    return cell;
}

// The detail as a cell of at most kDetailWidth bytes, never cut inside a character.
std::string DetailCell(std::string_view detail)
{
    // First cut to 160 bytes, then drop bytes until the rest is valid UTF-8; if CsvCell then grows
    // it past the width (quotes added around it and doubled inside, or a formula guard), drop one
    // more byte and try again. A 160-byte detail holding a comma becomes 162 bytes quoted, so it
    // loses bytes until it fits.
    detail = detail.substr(0, kDetailWidth);
    for (;;) {
        while (!detail.empty() && Utf8ValidLength(detail) < detail.size())
            detail.remove_suffix(1);
        // Quotes are doubled in the cell: cut until it fits.
        if (std::string cell = CsvCell(detail); cell.size() <= kDetailWidth)
            return cell;
        detail.remove_suffix(1);
    }
}

// With each cell within its width, the tail is always 12 + 1 + 16 + 1 + 160 = 190 bytes, so
// rewriting it at a line's tail offset covers exactly the old cells and leaves the line's end and
// every later line where they are.
std::string Tail(std::string_view written, std::string_view result, std::string_view detail)
{
    return Padded(CsvCell(written), kWrittenWidth) + "," + Padded(CsvCell(result), kResultWidth) + "," +
           Padded(DetailCell(detail), kDetailWidth);
}

std::string Detail(const BatchOutcome& o)
{
    // A failed row gives its error number, with ", detail N" only when errorDetail is not zero; a
    // differing one lists the differences; any other result gives its reason.
    switch (o.result) {
    case BatchResult::Failed:
        return "error " + std::to_string(ResultNumber(o.code)) +
               (o.errorDetail ? ", detail " + std::to_string(o.errorDetail) : "");
    case BatchResult::Differs:
        return ToUtf8(DescribeDifferences(o.confirmation.differences));
    default:
        return o.reason;
    }
}

std::string Cell(const std::optional<std::u16string>& value)
{
    // An absent value and an empty one both give an empty cell.
    return value ? CsvCell(ToUtf8(*value)) : std::string();
}

// A comment line cannot hold a line break, and a plan is UTF-8 throughout (a path need not be).
std::string CommentText(std::string_view text)
{
    // The round trip through UTF-16 yields UTF-8 whatever bytes the source held; each control byte
    // then becomes '?', so the header stays a single comment line.
    std::string line = ToUtf8(FromUtf8(text));
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return line;
}

std::string TimeText(const char* format)
{
    // Always UTC; strftime returns 0 when the text does not fit its 32 bytes, which gives an empty
    // string. Both formats used here fit.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

std::string HomeFolder()
{
    // HOME wins when set and not empty; otherwise the password database's home for this user, and
    // an empty string when neither gives one.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Makes every missing folder of path, each for its owner alone.
bool MakePrivateFolders(const std::filesystem::path& path, std::string& error)
{
    std::filesystem::path made;
    // Builds the path one part at a time; EEXIST is accepted, so folders already there keep their
    // own mode. A part that exists as a file also gives EEXIST, hence the final check that the
    // whole path is a folder.
    for (const std::filesystem::path& part : path) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = made.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = path.string() + ": not a folder";
        return false;
    }
    return true;
}

bool WriteAll(int fd, std::string_view text, long long offset)
{
    while (!text.empty()) {
        // pwrite writes at an absolute offset, so the descriptor's position never matters. A short
        // write goes on from where it stopped, EINTR is retried, and a write of zero bytes counts
        // as failure so the loop cannot spin; errno is left for the caller.
        const ssize_t done = ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(done));
        offset += done;
    }
    return true;
}

// Its entry must reach the disk too, or a crash could leave the data without its name.
void SyncFolder(const std::filesystem::path& folder)
{
    // Failures to open or sync the folder are ignored: the record's data has already been synced.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::filesystem::path JobRecordFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require.
    if (state && std::filesystem::path(state).is_absolute())
        return std::filesystem::path(state) / "quillane";
    return std::filesystem::path(HomeFolder()) / ".local" / "state" / "quillane";
}

std::unique_ptr<JobRecord> JobRecord::Create(const std::filesystem::path& folder,
                                             const std::vector<PlanRow>& rows, std::string_view source,
                                             std::string& error)
{
    if (!MakePrivateFolders(folder, error))
        return nullptr;
    // Time to the second plus the process id; when that name exists, -2 up to -999 is added.
    // O_EXCL takes a name only if nobody holds it, and O_NOFOLLOW refuses a symbolic link put in
    // its place.
    const std::string stem = "job-" + TimeText("%Y%m%d-%H%M%S") + "-" + std::to_string(::getpid());
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path path =
            folder / (stem + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".csv");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = path.string() + ": " + std::strerror(errno);
            return nullptr;
        }
        // Whatever the umask: the record is its owner's alone, and stays readable by them.
        ::fchmod(fd, 0600);
        // The record exists before its text is built so that its lines, with their wroteBefore
        // cells, can be filled in below.
        std::unique_ptr<JobRecord> record(new JobRecord(fd, std::move(path), rows));
        std::string text = "# Quillane job record of " + CommentText(source) + ", started " +
                           TimeText("%Y-%m-%d %H:%M:%S UTC") + "\n";
        text += "mac,name,dhcp,ip,mask,gateway,dns1,dns2,id";
        for (std::string_view column : kRecordColumns)
            text += "," + std::string(column);
        text += "\n";
        // The whole text is written from offset 0 in one piece, so the text's length at this point
        // is the file offset where this row's tail starts.
        for (size_t i = 0; i < rows.size(); ++i) {
            const PlanRow& row = rows[i];
            Line& line = record->m_lines[i];
            // "1" when this run gives the row a new password; otherwise the cell read from an
            // earlier record is carried over.
            const std::string asked =
                row.newPassword ? "1" : RecordedCell(row, RecordColumn::kNewPasswordAsked);
            text += CsvCell(row.mac) + "," + Cell(row.name) + "," +
                    (row.dhcp ? (*row.dhcp ? "1" : "0") : "") + "," + Cell(row.ip) + "," + Cell(row.mask) +
                    "," + Cell(row.gateway) + "," + Cell(row.dns1) + "," + Cell(row.dns2) + "," +
                    Cell(row.id) + "," + CsvCell(asked) + ",";
            line.tail = static_cast<long long>(text.size());
            line.text = Tail(line.wroteBefore, "pending", "");
            text += line.text + "\n";
        }
        // errno comes from whichever of the two calls failed; the record is dropped, which closes
        // its descriptor.
        if (!WriteAll(fd, text, 0) || ::fdatasync(fd) != 0) {
            error = record->m_path.string() + ": " + std::strerror(errno);
            return nullptr;
        }
        SyncFolder(folder);
        return record;
    }
    // Reached only when all 999 names were taken.
    error = folder.string() + ": no free name for the record";
    return nullptr;
}

JobRecord::JobRecord(int fd, std::filesystem::path path, const std::vector<PlanRow>& rows)
    : m_fd(fd), m_path(std::move(path)), m_lines(rows.size())
{
    // A camera that an earlier run wrote stays written when this run finds nothing to change.
    for (size_t i = 0; i < rows.size(); ++i)
        m_lines[i].wroteBefore = RecordedCell(rows[i], RecordColumn::kWritten);
}

JobRecord::~JobRecord()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool JobRecord::Note(size_t row, const BatchOutcome& outcome)
{
    if (row >= m_lines.size())
        return false;
    Line& line = m_lines[row];
    // A row not applied keeps what the earlier run recorded; one applied says "yes" when the
    // camera answered, and "answer lost" when it did not.
    const std::string written = !outcome.applied   ? line.wroteBefore
                                : outcome.answered ? "yes"
                                                   : "answer lost";
    // Until the row is Done, its result stays "pending" and its detail stays empty.
    const bool done = outcome.stage == BatchStage::Done;
    std::string text =
        Tail(written, done ? BatchResultName(outcome.result) : "pending", done ? Detail(outcome) : "");
    // An unchanged tail costs no write and no sync.
    if (text == line.text)
        return true;
    // line.text is updated only after the data reached the disk, so after a failure the same
    // outcome is written again on the next Note.
    if (!WriteAll(m_fd, text, line.tail) || ::fdatasync(m_fd) != 0) {
        m_error = m_path.string() + ": " + std::strerror(errno);
        return false;
    }
    line.text = std::move(text);
    return true;
}
