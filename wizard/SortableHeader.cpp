// SPDX-License-Identifier: Apache-2.0
#include "wizard/SortableHeader.h"

#include "wizard/WizardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

const char* const kSortAction = "Sort by %1";

// The header as a screen reader sees it: named by the chosen column, one sort action a column.
// Made for a header before its SortableHeader may exist (the interface outlives that moment in
// Qt's cache), so it asks for it each time.
class SortableHeaderAccessible : public QAccessibleWidget
{
public:
    explicit SortableHeaderAccessible(QWidget* header) : QAccessibleWidget(header, QAccessible::ColumnHeader)
    {
    }

    // Out of the tab chain, yet the list's Tab leads here.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = widget()->hasFocus();
        return state;
    }
    QString text(QAccessible::Text t) const override
    {
        const SortableHeader* sortable = SortableHeader::of(widget());
        if (t == QAccessible::Name && sortable)
            return sortable->caption(sortable->currentSection());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        const SortableHeader* sortable = SortableHeader::of(widget());
        return sortable ? sortable->actionNames() + QAccessibleWidget::actionNames()
                        : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        SortableHeader* sortable = SortableHeader::of(widget());
        if (!sortable || !sortable->doAction(name))
            QAccessibleWidget::doAction(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        const SortableHeader* sortable = SortableHeader::of(widget());
        if (sortable && sortable->actionNames().contains(name))
            return name;
        return QAccessibleWidget::localizedActionDescription(name);
    }
};

} // namespace

QAccessibleInterface* NewSortableHeaderAccessible(QWidget* header)
{
    return new SortableHeaderAccessible(header);
}

SortableHeader::SortableHeader(QHeaderView& header, std::function<void(int)> sort)
    : QObject(&header), m_header(header), m_sort(std::move(sort))
{
    // Where the skin's list headers get SortableHeaderAccessible; normally the main window did it.
    InstallWizardAccessible();
    // Reached by Tab from the list only: the page orders its controls' tab chain whenever it is
    // shown, so the header stays out of that chain and the list hands it the focus itself. A click
    // sorts and leaves the focus where it was.
    header.setFocusPolicy(Qt::NoFocus);
    header.installEventFilter(this);
    if (QWidget* list = header.parentWidget()) {
        list->installEventFilter(this);
        // Named like the page's controls, which it now sits among.
        if (header.objectName().isEmpty() && !list->objectName().isEmpty())
            header.setObjectName(list->objectName() + QStringLiteral(".Header"));
    }
}

SortableHeader* SortableHeader::of(const QObject* header)
{
    return header ? header->findChild<SortableHeader*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString SortableHeader::caption(int section) const
{
    if (!m_header.model())
        return QString();
    return m_header.model()->headerData(section, m_header.orientation(), Qt::DisplayRole).toString();
}

QStringList SortableHeader::actionNames() const
{
    QStringList names;
    for (int section = 0; section < m_header.count(); ++section) {
        if (!m_header.isSectionHidden(section) && !caption(section).isEmpty())
            names << QString::fromLatin1(kSortAction).arg(caption(section));
    }
    return names;
}

bool SortableHeader::doAction(const QString& name)
{
    for (int section = 0; section < m_header.count(); ++section) {
        if (!m_header.isSectionHidden(section) &&
            QString::fromLatin1(kSortAction).arg(caption(section)) == name) {
            setCurrent(section);
            m_sort(section);
            return true;
        }
    }
    return false;
}

bool SortableHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header.parentWidget())
        return listKey(event);
    if (watched != &m_header)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        setCurrent(m_current);
        markCurrent(true);
        return false;
    case QEvent::FocusOut:
        markCurrent(false);
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // Columns in the order shown, which the person may have changed by dragging.
    const int visual = m_header.visualIndex(m_current);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift+Tab may arrive as either.
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    switch (back ? Qt::Key_Backtab : key->key()) {
    case Qt::Key_Tab:
        focusAfterList();
        return true;
    case Qt::Key_Backtab:
        m_header.parentWidget()->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Left:
        setCurrent(m_header.logicalIndex(std::max(visual - 1, 0)));
        return true;
    case Qt::Key_Right:
        setCurrent(m_header.logicalIndex(std::min(visual + 1, m_header.count() - 1)));
        return true;
    case Qt::Key_Home:
        setCurrent(m_header.logicalIndex(0));
        return true;
    case Qt::Key_End:
        setCurrent(m_header.logicalIndex(m_header.count() - 1));
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_sort(m_current);
        return true;
    default:
        return false;
    }
}

bool SortableHeader::listKey(QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_header.isVisible())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    m_header.setFocus(Qt::TabFocusReason);
    return true;
}

void SortableHeader::focusAfterList()
{
    QWidget* list = m_header.parentWidget();
    // What Tab from the list would reach: the next control that is not part of the list.
    for (QWidget* next = list->nextInFocusChain(); next != list; next = next->nextInFocusChain()) {
        if (!list->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void SortableHeader::setCurrent(int section)
{
    if (section < 0 || section >= m_header.count())
        section = 0;
    const bool shown = m_header.hasFocus();
    if (shown)
        markCurrent(false);
    m_current = section;
    if (shown)
        markCurrent(true);
    // The screen reader reads the header's name, which is the chosen column.
    QAccessibleEvent changed(&m_header, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void SortableHeader::markCurrent(bool shown)
{
    QAbstractItemModel* model = m_header.model();
    if (!model || m_current >= m_header.count())
        return;
    QFont font = m_header.font();
    font.setUnderline(true);
    model->setHeaderData(m_current, m_header.orientation(), shown ? QVariant(font) : QVariant(),
                         Qt::FontRole);
}
