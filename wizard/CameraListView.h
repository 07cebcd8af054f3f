// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "device/CameraOrder.h"

#include <QObject>
#include <QString>
#include <QTableWidgetItem>
#include <optional>
#include <vector>

class QTableWidget;

// A cell of the camera list. It knows the camera (its index in the device manager's list) and
// its place in the cameras' order (CameraOrder). A cell of the address column sorts in that
// order; any other sorts by its text without regard to case, and rows of one text in that order,
// so that no sort depends on the order in which the cameras answered.
class CameraListItem : public QTableWidgetItem
{
public:
    static constexpr int kType = QTableWidgetItem::UserType + 1;

    enum class Sorting
    {
        ByText,
        ByAddress,
    };

    CameraListItem(const QString& text, int camera, CameraOrderKey order, Sorting sorting = Sorting::ByText);
    int camera() const { return m_camera; }
    bool operator<(const QTableWidgetItem& other) const override;

private:
    int m_camera;
    CameraOrderKey m_order;
    Sorting m_sorting;
};

// What the camera list does beyond the skin: a click on a column's caption sorts by that column
// (again: the other way round, an arrow shows which), and so do the keys and the screen reader's
// actions of SortableHeader; a filter shows only the rows whose text
// contains it in any column, and the rows that a search adds follow both. Lives as long as the
// list, its parent.
class CameraListView : public QObject
{
    Q_OBJECT
public:
    explicit CameraListView(QTableWidget& list);

    void setFilter(const QString& text);
    const QString& filter() const { return m_filter; }
    // column -1: the order in which the cameras answered. The camera list starts sorted by its
    // address column.
    void sortBy(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    // After rows were appended, from row first on: the filter and the order apply to them too.
    void rowsAdded(int first);

    // The cameras of the rows that are selected and shown, in the list's order.
    std::vector<int> selectedCameras() const;
    // The camera of every row, shown or not, in the list's order.
    std::vector<int> cameras() const;
    // The camera of a row; -1 for a row without cells.
    int cameraAt(int row) const;

private:
    bool matches(int row) const;
    void filterRows(int first);

    QTableWidget& m_list;
    QString m_filter;
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
