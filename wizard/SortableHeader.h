// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAccessibleInterface;
class QHeaderView;
class QWidget;

// Sorting a list without a mouse. Tab on the list moves the focus to its column header (Tab
// there goes on to the next control, Shift+Tab back to the list); there Left, Right, Home and
// End choose a column (its caption shows underlined) and Space or Return sorts by it as a click
// on it does. A screen reader finds one action per column on the header, "Sort by <caption>",
// and the header's name is the chosen column's caption. Lives as long as the header, its parent.
class SortableHeader : public QObject
{
    Q_OBJECT
public:
    // sort: what a click on a section does (the caller picks the order).
    SortableHeader(QHeaderView& header, std::function<void(int section)> sort);

    int currentSection() const { return m_current; }
    QString caption(int section) const;
    // "Sort by <caption>" for every column, in column order; what the screen reader offers.
    QStringList actionNames() const;
    // Sorts by the column of an action; false for a name that is none of actionNames.
    bool doAction(const QString& name);

    static SortableHeader* of(const QObject* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listKey(QEvent* event);
    void focusAfterList();
    void setCurrent(int section);
    void markCurrent(bool shown);

    QHeaderView& m_header;
    std::function<void(int)> m_sort;
    int m_current = 0;
};

// The accessible interface of a list header: what SortableHeader offers once the header has one,
// plain until then. WizardAccessible makes it for the skin's list headers.
QAccessibleInterface* NewSortableHeaderAccessible(QWidget* header);
