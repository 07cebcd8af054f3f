// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "site/PlanFile.h"

#include <string>
#include <string_view>

// The columns that a job record (site/JobRecord.h) adds to a plan's. They set nothing on a camera:
// they say what became of the row, so that the record, fed back as a plan, finishes the job. The
// plan reader keeps them in PlanRow::extra.
namespace RecordColumn {
inline constexpr std::string_view kNewPasswordAsked = "new_password_asked"; // 1: the row gave one
inline constexpr std::string_view kWritten = "written"; // yes, or "answer lost"; empty: not written
inline constexpr std::string_view kResult = "result";   // BatchResultName
inline constexpr std::string_view kDetail = "detail";
} // namespace RecordColumn

inline constexpr std::string_view kRecordColumns[] = {RecordColumn::kNewPasswordAsked, RecordColumn::kWritten,
                                                      RecordColumn::kResult, RecordColumn::kDetail};

bool IsRecordColumn(std::string_view column);

// The row's cell of a record column, or empty.
std::string RecordedCell(const PlanRow& row, std::string_view column);

// Why a record's row cannot be finished, or empty. A record holds no passwords: a row that asked
// for a new password is done only where the record shows the password set (all the writes
// answered, or the camera already signing in with it); any other such row would quietly leave the
// old password, so it is refused until the plan that holds the password is given.
std::string CheckRecordedRow(const PlanRow& row);
