#pragma once

#include "ui/show_error.h"

#include <QList>
#include <functional>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QLayout;

namespace tovra {

class ListGrid;

/// What the reference-data screens share: a child window of fixed size that opens the
/// right-click menu on its background and frames, the "ADD"/"EDIT" mode with the button
/// rule that goes with it, a loading flag that keeps the rule quiet while the screen fills
/// its own fields, and printing behind the reports right. Every handler connected through
/// button() or on() runs guarded: a failure shows the error box and leaves the screen.
class MasterScreen : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Mode mode() const { return mode_; }

protected:
    explicit MasterScreen(const QString& caption, QWidget* parent = nullptr);

    /// True when every required field is filled; drives the button rule.
    virtual bool fieldsComplete() const = 0;

    /// A push button named and captioned as the screen gives it, running `handler`.
    template <class Screen>
    QPushButton* button(const QString& objectName, const QString& caption,
                        void (Screen::*handler)())
    {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(objectName);
        on(made, &QPushButton::clicked, [this, handler] { (static_cast<Screen*>(this)->*handler)(); });
        return made;
    }

    /// Runs `handler` guarded on every emission of the signal (its arguments are dropped).
    template <class Sender, class Signal, class Handler>
    void on(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler] { Guarded(handler); });
    }

    /// The buttons the mode decides: `addButtons` can be enabled in "ADD" only, `editButtons`
    /// in "EDIT" only.
    void setModeButtons(QList<QPushButton*> addButtons, QList<QPushButton*> editButtons);
    void setMode(Mode mode) { mode_ = mode; }
    /// The button rule: with the required fields complete, the buttons of the current mode
    /// are enabled and the others disabled; otherwise all are disabled. Quiet while loading.
    void refreshButtons();
    /// Disables every mode button (after a reset, before anything is typed).
    void disableModeButtons();

    /// Keeps the button rule quiet while the screen fills its own fields.
    class Loading {
    public:
        explicit Loading(MasterScreen& screen) : screen_(screen) { ++screen_.loading_; }
        ~Loading() { --screen_.loading_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        MasterScreen& screen_;
    };
    bool loading() const { return loading_ > 0; }

    /// Opens the report on the rows the selection formula picks (empty: all rows) for a
    /// user holding the reports right; anyone else gets "You are not authorised to print
    /// the reports".
    void printReport(int reportNumber, const QString& selection = QString());
    /// After a search: shows `message` when the grid came back without rows.
    static void sayWhenEmpty(const ListGrid* grid, const QString& message);

    /// Lays the screen out; the window keeps the size the layout asks for.
    void setFixedLayout(QLayout* layout);
    /// A field caption followed by the red mark of a required field.
    QLabel* requiredCaption(const QString& caption);
    /// A list grid named `objectName` that runs `onRecord` with the row of a clicked record
    /// and, when given, `onEmptyRow` for a click on the empty row of an empty list.
    ListGrid* grid(const QString& objectName, std::function<void(int)> onRecord,
                   std::function<void()> onEmptyRow = {});

private:
    Mode mode_ = Mode::Add;
    int loading_ = 0;
    QList<QPushButton*> addButtons_;
    QList<QPushButton*> editButtons_;
};

}  // namespace tovra
