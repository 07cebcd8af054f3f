// SPDX-License-Identifier: Apache-2.0
#include "site/RecordColumns.h"

#include <algorithm>

bool IsRecordColumn(std::string_view column)
{
    // The match is exact and case-sensitive, so a caller passes the column in lower case, as
    // ReadHeader makes it.
    return std::ranges::find(kRecordColumns, column) != std::end(kRecordColumns);
}

std::string RecordedCell(const PlanRow& row, std::string_view column)
{
    // The first entry for that column is taken. The header refuses repeated columns, so a row
    // holds at most one.
    const auto cell = std::ranges::find(row.extra, column, &std::pair<std::string, std::string>::first);
    return cell != row.extra.end() ? cell->second : std::string();
}

std::string CheckRecordedRow(const PlanRow& row)
{
    // There is nothing to finish when the row gives a new password itself or the record does not
    // show one asked for.
    if (row.newPassword || RecordedCell(row, RecordColumn::kNewPasswordAsked) != "1")
        return {};
    // "answer lost" or an empty written cell falls through to the refusal.
    if (RecordedCell(row, RecordColumn::kWritten) == "yes" ||
        RecordedCell(row, RecordColumn::kResult) == "unchanged")
        return {};
    return "its new password was not set, and a record keeps no password: give it in the plan";
}
