// SPDX-License-Identifier: Apache-2.0
#include "wizard/BatchTable.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

void PrepareBatchTable(QTableWidget& table)
{
    // Rows only display state, so clicks never mark a row.
    table.setSelectionMode(QAbstractItemView::NoSelection);
    // Row height is the font's line height plus 8 pixels, e.g. a 16 px line gives 24 px rows.
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
}

void FindColumnsByCaption(const QTableWidget& table, std::span<const char* const> captionParts,
                          std::span<int> columns)
{
    // Every kind starts at -1, so a caption part that no column matches stays -1.
    std::fill(columns.begin(), columns.end(), -1);
    // Only as many kinds as both spans hold are searched, so unequal sizes never index past either
    // span.
    const size_t kinds = std::min(captionParts.size(), columns.size());
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem* header = table.horizontalHeaderItem(column);
        const QString caption = header ? header->text() : QString();
        for (size_t kind = 0; kind < kinds; ++kind) {
            // A kind keeps the first column that matches it, and the break gives each column to at
            // most one kind, trying earlier parts first.
            if (columns[kind] < 0 && caption.contains(QLatin1String(captionParts[kind]))) {
                columns[kind] = column;
                break;
            }
        }
    }
}

QStringList ColumnTexts(const QTableWidget& table, int column)
{
    QStringList texts;
    // The column check in the loop condition makes -1 yield an empty list.
    for (int row = 0; column >= 0 && row < table.rowCount(); ++row) {
        const QTableWidgetItem* cell = table.item(row, column);
        // A missing cell still adds an empty entry, so index i always matches row i.
        texts << (cell ? cell->text() : QString());
    }
    return texts;
}
