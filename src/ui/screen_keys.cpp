/*
 * Gives a screen's widgets a Tab order that follows its layout, and makes Enter in a form's last
 * usable field press that form's default button. SetReadingTabOrder walks the layout tree with
 * ReadingOrder, sorting grid items by when their first tabbable widget entered the focus chain,
 * and chains the collected widgets with setTabOrder. PressDefaultOnEnter finds each default
 * button's nearest group box, or the screen, and attaches a DefaultButtonKeys filter to that
 * form's fields. A property keeps a second call from attaching another filter.
 */
#include "ui/screen_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace tovra {
namespace {

/// The screen's widgets in focus-chain order, which is the order they were made in until
/// someone sets a tab order.
QList<QWidget*> FocusChain(QWidget* screen)
{
    QList<QWidget*> chain;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        // The chain of a screen inside a window runs through the window's other widgets.
        if (screen->isAncestorOf(w))
            chain.append(w);
        if (chain.size() > 100000)
            break;
    }
    return chain;
}

bool TakesTab(const QWidget* widget)
{
    // True for the TabFocus, StrongFocus and WheelFocus policies; ClickFocus and NoFocus widgets
    // stay out of the order.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Collects a screen's tabbable widgets in layout order: box layouts by the order of their items,
// grid layouts by creation order, and each widget before the widgets of its own layout.
class ReadingOrder {
public:
    explicit ReadingOrder(QWidget* screen)
    {
        // made_ maps each widget to its place in the current focus chain, which serves as its
        // creation order.
        const QList<QWidget*> chain = FocusChain(screen);
        for (int i = 0; i < chain.size(); ++i)
            made_.insert(chain[i], i);
    }

    void collect(QLayout* layout)
    {
        QList<QLayoutItem*> items;
        for (int i = 0; i < layout->count(); ++i)
            items.append(layout->itemAt(i));
        if (qobject_cast<QGridLayout*>(layout)) {
            // Grid items are ordered by the earliest-made tabbable widget inside each; stable_sort
            // keeps items that tie, such as all those with none (kNever), in their layout order.
            std::stable_sort(items.begin(), items.end(), [this](QLayoutItem* a, QLayoutItem* b) {
                return firstMade(a) < firstMade(b);
            });
        }
        for (QLayoutItem* item : items) {
            if (QWidget* widget = item->widget())
                visit(widget);
            else if (QLayout* inner = item->layout())
                collect(inner);
        }
    }

    const QList<QWidget*>& order() const { return order_; }

private:
    void visit(QWidget* widget)
    {
        if (TakesTab(widget))
            order_.append(widget);
        // A widget that takes Tab is appended before the widgets of its own layout.
        if (widget->layout())
            collect(widget->layout());
    }

    int firstMade(QLayoutItem* item) const
    {
        if (QWidget* widget = item->widget()) {
            // A widget counts its own place only when it takes Tab, and also the earliest of its
            // layout's widgets; e.g. a frame made at 2 that does not take Tab, holding fields made
            // at 5 and 7, gives 5.
            int first = TakesTab(widget) ? made_.value(widget, kNever) : kNever;
            if (widget->layout())
                first = std::min(first, firstMade(widget->layout()));
            return first;
        }
        return item->layout() ? firstMade(item->layout()) : kNever;
    }

    int firstMade(QLayout* layout) const
    {
        int first = kNever;
        for (int i = 0; i < layout->count(); ++i)
            first = std::min(first, firstMade(layout->itemAt(i)));
        return first;
    }

    // Items with no tabbable widget get kNever and so sort after all others.
    static constexpr int kNever = std::numeric_limits<int>::max();
    QHash<QWidget*, int> made_;
    QList<QWidget*> order_;
};

/// Marks a default button that Enter already presses.
constexpr char kPressedOnEnter[] = "tovraPressedOnEnter";

bool IsField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

/// Presses the default button for Enter in the last field of its form that can be used.
class DefaultButtonKeys : public QObject {
public:
    // Parented to the button, so it is deleted along with it. Fields are found and filtered only
    // here, so fields added to the form later get no filter.
    DefaultButtonKeys(QWidget* screen, QWidget* form, QPushButton* button)
        : QObject(button), screen_(screen), form_(form), button_(button)
    {
        for (QWidget* field : fields())
            field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The last visible, enabled field is worked out at each key press, so hiding or disabling
        // fields changes which one presses the button; a hidden or disabled button leaves Enter to
        // the field.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || watched != lastUsableField() ||
            !button_->isEnabled() || !button_->isVisible())
            return false;
        button_->click();
        return true;
    }

private:
    QList<QWidget*> fields() const
    {
        QList<QWidget*> found;
        for (QWidget* widget : FocusChain(screen_)) {
            // Skips a field whose parent is itself a field, such as the line edit inside a combo
            // box or spin box, so each field counts once, as its outer widget.
            if (IsField(widget) && form_->isAncestorOf(widget) && !IsField(widget->parentWidget()))
                found.append(widget);
        }
        return found;
    }

    QWidget* lastUsableField() const
    {
        QWidget* last = nullptr;
        for (QWidget* field : fields()) {
            if (field->isVisible() && field->isEnabled())
                last = field;
        }
        return last;
    }

    QWidget* screen_;
    QWidget* form_;
    QPushButton* button_;
};

}  // namespace

void SetReadingTabOrder(QWidget* screen)
{
    if (!screen->layout())
        return;
    ReadingOrder reading(screen);
    reading.collect(screen->layout());
    const QList<QWidget*>& order = reading.order();
    // Chains each consecutive pair; with fewer than two widgets nothing changes.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void PressDefaultOnEnter(QWidget* screen)
{
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        // Each default button is handled once, so calling this again on the same screen attaches
        // no second filter.
        if (!button->isDefault() || button->property(kPressedOnEnter).toBool())
            continue;
        button->setProperty(kPressedOnEnter, true);
        QWidget* form = screen;
        // The form is the nearest group box between the button and the screen; with none, every
        // field of the screen counts.
        for (QWidget* w = button->parentWidget(); w && w != screen; w = w->parentWidget()) {
            if (qobject_cast<QGroupBox*>(w)) {
                form = w;
                break;
            }
        }
        new DefaultButtonKeys(screen, form, button);
    }
}

}  // namespace tovra
