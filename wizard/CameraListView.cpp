// SPDX-License-Identifier: Apache-2.0
#include "wizard/CameraListView.h"

#include "wizard/SortableHeader.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTableWidget>

CameraListItem::CameraListItem(const QString& text, int camera, CameraOrderKey order, Sorting sorting)
    : QTableWidgetItem(text, kType), m_camera(camera), m_order(std::move(order)), m_sorting(sorting)
{
}

// A cell of any other type is compared by QTableWidgetItem's own comparison, so only
// CameraListItem pairs use the camera order.
bool CameraListItem::operator<(const QTableWidgetItem& other) const
{
    if (other.type() != kType)
        return QTableWidgetItem::operator<(other);
    const auto& cell = static_cast<const CameraListItem&>(other);
    // Text decides only when it differs without regard to case: "cam1" and "CAM1" compare equal
    // here and fall through to the camera order, while address cells skip the text entirely.
    if (m_sorting == Sorting::ByText) {
        if (const int byText = text().compare(other.text(), Qt::CaseInsensitive); byText != 0)
            return byText < 0;
    }
    return ComesBefore(m_order, cell.m_order);
}

// The table is the QObject parent, so the view is deleted with the list it works on.
CameraListView::CameraListView(QTableWidget& list) : QObject(&list), m_list(list)
{
    QHeaderView* header = list.horizontalHeader();
    // No arrow until a column is chosen: the rows keep the order in which the cameras answered.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // A click on the column already sorted ascending turns it descending; any other click sorts
    // ascending. With column 2 ascending: click 2 gives descending, click 2 again gives ascending,
    // click 3 gives ascending.
    auto sortOrTurn = [this](int column) {
        sortBy(column, column == m_sortColumn && m_order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder);
    };
    // The header's own clicks and SortableHeader's keys and actions call the same lambda, so each
    // way of sorting keeps m_sortColumn and m_order alike.
    connect(header, &QHeaderView::sectionClicked, this, sortOrTurn);
    new SortableHeader(*header, sortOrTurn);
}

void CameraListView::sortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_order = order;
    // The header flips its own arrow on a click; this puts it where the rows are.
    m_list.horizontalHeader()->setSortIndicator(column, order);
    // Column -1 only clears the arrow; the rows stay where they are and are not put back into
    // answer order.
    if (column < 0)
        return;
    // sortItems orders by CameraListItem::operator< for cells of that type.
    m_list.sortItems(column, order);
    // Rows moved: whatever the header kept of their hidden marks, the filter decides again.
    filterRows(0);
}

void CameraListView::rowsAdded(int first)
{
    // With a sort column set, new rows may belong between old ones, so the whole list is sorted
    // again and, through sortBy, filtered from row 0. Unsorted, only the appended rows are
    // filtered: rows 0-4 present and 3 appended gives first 5 and filterRows(5). When first is at
    // or past rowCount nothing is done.
    if (m_sortColumn >= 0 && first < m_list.rowCount())
        sortBy(m_sortColumn, m_order);
    else
        filterRows(first);
}

void CameraListView::setFilter(const QString& text)
{
    // A filter of only spaces becomes empty and so shows every row.
    m_filter = text.trimmed();
    filterRows(0);
}

void CameraListView::filterRows(int first)
{
    QItemSelection hiddenSelected;
    QItemSelectionModel* selection = m_list.selectionModel();
    // Hidden rows are gathered and deselected in one call after the loop rather than one by one
    // inside it.
    for (int row = first; row < m_list.rowCount(); ++row) {
        const bool shown = matches(row);
        m_list.setRowHidden(row, !shown);
        // Only the index of column 0 is collected; the Rows flag below widens it to the whole row.
        if (!shown && selection && selection->isRowSelected(row, {}))
            hiddenSelected.select(m_list.model()->index(row, 0), m_list.model()->index(row, 0));
    }
    // A row that the filter hides is no longer chosen: Set up several takes what is shown.
    if (!hiddenSelected.isEmpty())
        selection->select(hiddenSelected, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool CameraListView::matches(int row) const
{
    if (m_filter.isEmpty())
        return true;
    // Empty cells are skipped; one cell containing the filter in any column is enough.
    for (int column = 0; column < m_list.columnCount(); ++column) {
        const QTableWidgetItem* cell = m_list.item(row, column);
        if (cell && cell->text().contains(m_filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int CameraListView::cameraAt(int row) const
{
    // The first cell of type CameraListItem gives the camera, so a row of plain items also yields
    // -1.
    for (int column = 0; column < m_list.columnCount(); ++column) {
        const QTableWidgetItem* cell = m_list.item(row, column);
        if (cell && cell->type() == CameraListItem::kType)
            return static_cast<const CameraListItem*>(cell)->camera();
    }
    return -1;
}

std::vector<int> CameraListView::selectedCameras() const
{
    std::vector<int> cameras;
    const QItemSelectionModel* selection = m_list.selectionModel();
    for (int row = 0; row < m_list.rowCount(); ++row) {
        // A row that is selected but hidden is left out, as is a row without a camera; the order
        // is the table's current, possibly sorted, row order.
        if (!m_list.isRowHidden(row) && selection && selection->isRowSelected(row, {}) && cameraAt(row) >= 0)
            cameras.push_back(cameraAt(row));
    }
    return cameras;
}

std::vector<int> CameraListView::cameras() const
{
    std::vector<int> cameras;
    // Hidden rows count here, unlike selectedCameras.
    for (int row = 0; row < m_list.rowCount(); ++row) {
        if (cameraAt(row) >= 0)
            cameras.push_back(cameraAt(row));
    }
    return cameras;
}
