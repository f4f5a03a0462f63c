#pragma once

#include "data/input_rules.h"
#include "ui/show_error.h"

#include <QList>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;

namespace tovra {

class ListGrid;

/// How a text box takes its text.
struct BoxRules {
    int maxLength = 50;
    KeyKind keys = KeyKind::Any;  ///< key filter kind (KeyPasses)
    bool selectOnFocus = false;  ///< focusing the box selects its text
};

/// The base of every screen that enters records: a child window with a caption that opens
/// the right-click menu on its background and frames; the "ADD"/"EDIT" mode with the
/// button rule that goes with it; a loading guard that keeps the rule quiet while the
/// screen fills its own fields; and the controls every such screen makes (buttons, text
/// boxes with their key filter, drop-downs, list grids, captions of required fields).
/// Every handler connected through button() or on() runs guarded: a failure shows the
/// error box and leaves the screen as it is.
class EntryScreen : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Mode mode() const { return mode_; }

protected:
    explicit EntryScreen(const QString& caption, QWidget* parent = nullptr);

    // ---- mode and button rule ------------------------------------------------------------

    /// True when every required field is filled; the button rule's input. Screens whose
    /// buttons follow the mode alone keep the default.
    virtual bool fieldsComplete() const { return true; }
    /// The button rule: with the required fields complete, the buttons of the current mode
    /// are enabled and the others disabled; otherwise all are disabled. A screen with a
    /// further rule overrides this and calls it first.
    virtual void applyButtonRule();

    /// The buttons the mode decides: `addButtons` can be enabled in "ADD" only, `editButtons`
    /// in "EDIT" only.
    void setModeButtons(QList<QPushButton*> addButtons, QList<QPushButton*> editButtons);
    void setMode(Mode mode) { mode_ = mode; }
    /// Applies the button rule, unless the screen is loading.
    void refreshButtons();
    /// Disables every mode button (after a reset, before anything is typed).
    void disableModeButtons();

    /// Keeps the button rule and the screen's own change handlers quiet while the screen
    /// fills its fields.
    class Loading {
    public:
        explicit Loading(EntryScreen& screen) : screen_(screen) { ++screen_.loading_; }
        ~Loading() { --screen_.loading_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        EntryScreen& screen_;
    };
    bool loading() const { return loading_ > 0; }

    // ---- controls --------------------------------------------------------------------------

    /// A push button named and captioned as the screen gives it, running `handler`: a member
    /// function of the screen or any callable.
    template <class Screen>
    QPushButton* button(const QString& objectName, const QString& caption, void (Screen::*handler)())
    {
        return button(objectName, caption, [this, handler] { (static_cast<Screen*>(this)->*handler)(); });
    }
    template <class Handler>
    QPushButton* button(const QString& objectName, const QString& caption, Handler handler)
    {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(objectName);
        on(made, &QPushButton::clicked, std::move(handler));
        return made;
    }

    /// Runs `handler` guarded on every emission of the signal (its arguments are dropped).
    template <class Sender, class Signal, class Handler>
    void on(Sender* sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler] { Guarded(handler); });
    }

    QLineEdit* textBox(const QString& objectName, BoxRules rules = {});
    QComboBox* dropDown(const QString& objectName);
    /// A list grid named `objectName` that runs `onRecord` with the row of a clicked record
    /// and, when given, `onEmptyRow` for a click on the empty row of an empty list.
    ListGrid* grid(const QString& objectName, std::function<void(int)> onRecord,
                   std::function<void()> onEmptyRow = {});
    /// A field caption followed by the red "*" of a required field. A field that is
    /// required only at times gets the mark through `mark`, to show and hide it.
    QWidget* requiredCaption(const QString& caption, QLabel** mark = nullptr);

    /// Lays the screen out (see SetScreenLayout).
    void setScreenLayout(QLayout* layout);

    // ---- checks ----------------------------------------------------------------------------

    /// Refuses a Save, Edit or Delete: shows `message`, puts the focus on `field` (when
    /// given) and answers false, so a check reads `return refuse(field, message);`.
    static bool refuse(QWidget* field, const QString& message);
    /// The same with a warning box.
    static bool refuseWithWarning(QWidget* field, const QString& message);
    /// After a search: shows `message` when the grid came back without rows.
    static void sayWhenEmpty(const ListGrid* grid, const QString& message);

private:
    Mode mode_ = Mode::Add;
    int loading_ = 0;
    QList<QPushButton*> addButtons_;
    QList<QPushButton*> editButtons_;
};

}  // namespace tovra
