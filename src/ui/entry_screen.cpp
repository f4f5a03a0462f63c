/*
 * Implements the shared base of the entry screens: the button rule that enables the buttons of the
 * current mode, the builders that make its controls already named and wired, and the checks that
 * show a message and refuse. Handlers given to grid run through Guarded, like those of button()
 * and on(). Change handlers call refreshButtons, which skips the rule while a Loading guard is
 * alive, so fields filled by code do not flip the buttons.
 */
#include "ui/entry_screen.h"

#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/popup_menu.h"
#include "ui/prompts.h"
#include "ui/screen_layout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tovra {
namespace {

/// Letters a closed drop-down shows at least.
constexpr int kDropDownLetters = 6;

}  // namespace

EntryScreen::EntryScreen(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    InstallPopupMenu(this);
}

void EntryScreen::setModeButtons(QList<QPushButton*> addButtons, QList<QPushButton*> editButtons)
{
    addButtons_ = std::move(addButtons);
    editButtons_ = std::move(editButtons);
}

void EntryScreen::refreshButtons()
{
    if (!loading())
        applyButtonRule();
}

void EntryScreen::applyButtonRule()
{
    // Example: with the fields complete in Edit mode, the edit buttons are enabled and the add
    // buttons disabled; with any required field empty, both lists are disabled.
    const bool complete = fieldsComplete();
    for (QPushButton* b : std::as_const(addButtons_))
        b->setEnabled(complete && mode_ == Mode::Add);
    for (QPushButton* b : std::as_const(editButtons_))
        b->setEnabled(complete && mode_ == Mode::Edit);
}

void EntryScreen::disableModeButtons()
{
    // This ignores fieldsComplete and the mode; the next refreshButtons brings the rule back.
    for (QPushButton* b : std::as_const(addButtons_))
        b->setEnabled(false);
    for (QPushButton* b : std::as_const(editButtons_))
        b->setEnabled(false);
}

QLineEdit* EntryScreen::textBox(const QString& objectName, BoxRules rules)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setMaxLength(rules.maxLength);
    // KeyKind::Any installs no filter, so the box takes every key up to maxLength.
    if (rules.keys != KeyKind::Any)
        InstallKeyFilter(box, rules.keys);
    if (rules.selectOnFocus)
        SelectAllOnFocus(box);
    return box;
}

QComboBox* EntryScreen::dropDown(const QString& objectName)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    // A long entry (a country, an insurer) widens the open list, not the whole form.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kDropDownLetters);
    return combo;
}

ListGrid* EntryScreen::grid(const QString& objectName, std::function<void(int)> onRecord,
                            std::function<void()> onEmptyRow)
{
    auto* made = new ListGrid(this);
    made->setObjectName(objectName);
    // The lambda holds its own copy of onRecord, so the handler outlives this call; a failure
    // inside it shows the error box through Guarded.
    connect(made, &ListGrid::recordChosen, this,
            [onRecord](int row) { Guarded([&] { onRecord(row); }); });
    if (onEmptyRow) {
        connect(made, &QTableView::clicked, this, [made, onEmptyRow](const QModelIndex& index) {
            // Any row at or past recordCount counts as empty: with 3 records, a click on row 3
            // runs onEmptyRow and a click on row 1 does not.
            if (index.row() >= made->recordCount())
                Guarded(onEmptyRow);
        });
    }
    return made;
}

QWidget* EntryScreen::requiredCaption(const QString& caption, QLabel** mark)
{
    auto* made = new QWidget(this);
    auto* row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* text = new QLabel(caption, made);
    // Plain text shows a caption containing markup characters exactly as given.
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text);
    auto* star = new QLabel(QStringLiteral("*"), made);
    star->setStyleSheet(QStringLiteral("color: red"));
    row->addWidget(star);
    row->addStretch();
    // The caller receives the star label so it can show or hide it later; a null `mark` skips
    // this.
    if (mark)
        *mark = star;
    return made;
}

void EntryScreen::setScreenLayout(QLayout* layout)
{
    SetScreenLayout(this, layout);
}

bool EntryScreen::refuse(QWidget* field, const QString& message)
{
    // Always answers false, so a validator can end with this call as its result.
    prompts().information(message);
    if (field)
        field->setFocus();
    return false;
}

bool EntryScreen::refuseWithWarning(QWidget* field, const QString& message)
{
    prompts().warning(message);
    if (field)
        field->setFocus();
    return false;
}

void EntryScreen::sayWhenEmpty(const ListGrid* grid, const QString& message)
{
    // Only an empty grid shows the message; a search that returns rows stays silent.
    if (grid->recordCount() == 0)
        prompts().information(message);
}

}  // namespace tovra
