// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>
#include <span>

class QTableWidget;

// The camera tables of the batch pages: a row per camera, nothing to select.

// Rows as tight as their text allows: a site's cameras should fit at a glance.
void PrepareBatchTable(QTableWidget& table);

// Which column shows what, by its caption: columns[i] becomes the first column whose caption
// contains captionParts[i] and that no earlier part took, or -1.
void FindColumnsByCaption(const QTableWidget& table, std::span<const char* const> captionParts,
                          std::span<int> columns);

// The text of every row's cell in column; an empty text for a row without one. Nothing for -1.
QStringList ColumnTexts(const QTableWidget& table, int column);
