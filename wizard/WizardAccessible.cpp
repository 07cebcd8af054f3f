// SPDX-License-Identifier: Apache-2.0
#include "wizard/WizardAccessible.h"

#include "wizard/SortableHeader.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Waiting for the camera: shown only while it turns, so while it is there it is busy.
class BusyAccessible : public QAccessibleWidget
{
public:
    explicit BusyAccessible(QWidget* indicator) : QAccessibleWidget(indicator, QAccessible::ProgressBar) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = widget()->isVisible();
        return state;
    }
};

QAccessibleInterface* WizardFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Left to Qt, a plain widget that is a window is a "filler", which no screen reader names
    // when it opens or when its title changes.
    if (className == QLatin1String("CQuillaneDlg"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("BusyIndicator"))
        return new BusyAccessible(widget);
    // The skin's list header, before a SortableHeader makes it sortable.
    if (className == QLatin1String("ListHeader"))
        return NewSortableHeaderAccessible(widget);
    return nullptr;
}

} // namespace

void InstallWizardAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(WizardFactory);
        return true;
    }();
    (void)installed;
}

void AnnouncePage(QWidget* window)
{
    for (QAccessible::Event change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(window, change);
        QAccessible::updateAccessibility(&event);
    }
}
