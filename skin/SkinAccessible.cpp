// SPDX-License-Identifier: Apache-2.0
#include "skin/SkinAccessible.h"

#include "skin/CPicButton.h"
#include "skin/CPicDialog.h"
#include "skin/CPicText.h"
#include "skin/SkinDropDown.h"
#include "skin/SkinRadioButton.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

class PicButtonAccessible : public QAccessibleWidget
{
public:
    explicit PicButtonAccessible(CPicButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (button()->disabledFlag()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
    }

private:
    CPicButton* button() const { return static_cast<CPicButton*>(widget()); }
};

// A radio button for what it is, though it is not auto-exclusive (the page keeps the group).
class RadioAccessible : public QAccessibleWidget
{
public:
    explicit RadioAccessible(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = radio()->text().remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = radio()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && radio()->isEnabled())
            radio()->click();
    }

private:
    QRadioButton* radio() const { return static_cast<QRadioButton*>(widget()); }
};

// A drop-down list named by its skin name, its entry as its value; its one child is the list
// that opens.
class DropDownAccessible : public QAccessibleWidget
{
public:
    explicit DropDownAccessible(SkinDropDown* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->currentText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view() && box()->view()->isVisible();
        return state;
    }

    int childCount() const override { return box()->view() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && box()->view() && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (state().expanded)
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    SkinDropDown* box() const { return static_cast<SkinDropDown*>(widget()); }
};

QAccessibleInterface* SkinFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("CPicButton"))
        return new PicButtonAccessible(static_cast<CPicButton*>(object));
    if (className == QLatin1String("CPicText"))
        return new QAccessibleWidget(static_cast<CPicText*>(object), QAccessible::StaticText);
    // A skin radio button already tells screen readers its text while QRadioButton's constructor
    // runs, when Qt knows it as a QRadioButton. Qt's own interface, kept for those first events,
    // would call it a check box as soon as it stops being auto-exclusive.
    if (className == QLatin1String("SkinRadioButton") || className == QLatin1String("QRadioButton"))
        return new RadioAccessible(static_cast<QRadioButton*>(object));
    if (className == QLatin1String("SkinDropDown"))
        return new DropDownAccessible(static_cast<SkinDropDown*>(object));
    if (className == QLatin1String("CPicDialog")) {
        // Named by its title and described by its instructions; inside the main window a pane.
        auto* page = static_cast<CPicDialog*>(object);
        return new QAccessibleWidget(page, page->isWindow() ? QAccessible::Dialog : QAccessible::Pane);
    }
    return nullptr;
}

} // namespace

void InstallSkinAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(SkinFactory);
        return true;
    }();
    (void)installed;
}
