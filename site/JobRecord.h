// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/BatchApply.h"
#include "site/PlanFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a batch did to each camera, kept on the disk as it happens, so that an interrupted job can
// be finished: the record is a plan (site/PlanFile.h) with the columns of site/RecordColumns.h.
//
// Every row is in the record from the start, as pending; its line's last cells (written, result,
// detail) take a fixed width and are overwritten in place as the row's outcome is known, each time
// through to the disk. A kill at any moment so loses at most the camera being written, and the
// record always names every camera of the job. It holds no password (neither the current nor the
// new one; new_password_asked says that the row had one) and is readable by its owner alone.

// $XDG_STATE_HOME/quillane, or ~/.local/state/quillane when that is unset or not absolute.
std::filesystem::path JobRecordFolder();

class JobRecord
{
public:
    // A new record in folder (made, mode 0700, when missing), named by the time and this process
    // so that it never replaces another run's. Null, with error, when it cannot be written.
    // source names the plan or page the rows came from, in the record's first (comment) line.
    static std::unique_ptr<JobRecord> Create(const std::filesystem::path& folder,
                                             const std::vector<PlanRow>& rows, std::string_view source,
                                             std::string& error);
    ~JobRecord();
    JobRecord(const JobRecord&) = delete;
    JobRecord& operator=(const JobRecord&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Puts the row's outcome into its line when that changes what the line says. False when the
    // write failed; error() says why. Called from one thread at a time (the batch's progress).
    bool Note(size_t row, const BatchOutcome& outcome);
    const std::string& error() const { return m_error; }

private:
    JobRecord(int fd, std::filesystem::path path, const std::vector<PlanRow>& rows);

    struct Line
    {
        long long tail = 0;      // where its recorded cells start in the file
        std::string text;        // those cells as they stand
        std::string wroteBefore; // the written cell as read: a camera written by an earlier run
    };

    int m_fd = -1;
    std::filesystem::path m_path;
    std::vector<Line> m_lines;
    std::string m_error;
};
