/*
 * Drives a one-name list screen for any table given in Setup. The subclass supplies insertRow,
 * updateRow and deletePicked; this class handles the box, the buttons, the grid and the mode. A
 * grid click stores the row's key in pickedId_, and Edit and Delete act on that key. Each write
 * ends in reset(), which leaves pickedId_ as it is unless the row was deleted or turned out
 * deleted elsewhere.
 */
#include "masters/name_list_screen.h"

#include "data/db_connection.h"
#include "data/stored_row.h"
#include "reports/print_report.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovra {

NameListScreen::NameListScreen(const Setup& setup) : EntryScreen(setup.caption), setup_(setup)
{
    name_ = textBox(setup.nameBox);
    // The name box alone drives the button rule, matching fieldsComplete.
    on(name_, &QLineEdit::textChanged, [this] { refreshButtons(); });

    auto* fields = new QFormLayout;
    fields->addRow(requiredCaption(setup.nameCaption), name_);

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &NameListScreen::reset);
    auto* modify = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &NameListScreen::edit);
    auto* save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &NameListScreen::save);
    auto* del = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &NameListScreen::remove);
    auto* print = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &NameListScreen::print);
    setModeButtons({save}, {modify});
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, del, print})
        buttons->addWidget(b);

    // No empty-row handler, so a click on an empty list does nothing.
    grid_ = grid(setup.gridName, [this](int row) { pick(row); });
    grid_->setMinimumSize(460, 320);

    auto* layout = new QVBoxLayout;
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(grid_);
    setScreenLayout(layout);

    Guarded([this] { reset(); });
}

bool NameListScreen::fieldsComplete() const
{
    return !name_->text().trimmed().isEmpty();
}

void NameListScreen::reset()
{
    // pickedId_ survives, so Delete still acts on the row picked last.
    FillGrid(grid_, setup_.list);
    setMode(Mode::Add);
    name_->clear();
    disableModeButtons();
}

void NameListScreen::pick(int row)
{
    // Setup.list puts the key in column 0 and the name in column 1. Keys of 0 or below are
    // ignored.
    const qint64 id = grid_->value(row, 0).toLongLong();
    if (id <= 0)
        return;
    setMode(Mode::Edit);
    name_->setText(grid_->value(row, 1).toString().trimmed());
    pickedId_ = id;
    refreshButtons();
}

void NameListScreen::save()
{
    // There is no check here: the button rule enables Save only in Add mode with a non-empty name.
    insertRow(name_->text().trimmed());
    prompts().information(QStringLiteral("Stored Successfully!!!"));
    reset();
}

void NameListScreen::edit()
{
    const QString name = name_->text().trimmed();
    // updateRow runs only when the picked row is still stored; otherwise the user is told and the
    // pick is dropped.
    if (!WriteIfStillStored(setup_.table, setup_.keyColumn, pickedId_, [&] { updateRow(pickedId_, name); }))
        return forgetDeletedPick();
    prompts().information(QStringLiteral("Edited Successfully!!!"));
    reset();
}

void NameListScreen::remove()
{
    // Without a picked row there is nothing to delete: the hidden rows numbered 0 and
    // below (the "None" speciality) are never deleted from here.
    if (pickedId_ > 0)
        deletePicked(pickedId_);
}

bool NameListScreen::confirmDelete()
{
    return prompts().question(QStringLiteral("Are you sure to delete?"));
}

void NameListScreen::removePicked(const QString& deleteSql, qint64 id)
{
    // Reached from a subclass's deletePicked after its own confirmation and checks. A row already
    // gone elsewhere is reported instead of deleted.
    if (!WriteIfStillStored(setup_.table, setup_.keyColumn, id, [&] { DbConnection::exec(deleteSql, {id}); }))
        return forgetDeletedPick();
    pickedId_ = 0;
    prompts().information(QStringLiteral("Deleted Successfully!!!"));
    reset();
}

void NameListScreen::forgetDeletedPick()
{
    SayDeletedMeanwhile();
    // Cleared so Edit and Delete no longer point at the vanished row.
    pickedId_ = 0;
    reset();
}

void NameListScreen::print()
{
    PrintReport(setup_.reportNumber);
}

}  // namespace tovra
