/*
 * Implements Prompts with Qt's standard message, input and file dialogs. Each dialog is parented
 * to the window that is active at the moment of the call, so it opens over that window.
 */
#include "ui/dialog_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tovra {
namespace {

QWidget* Parent()
{
    // activeWindow is null when no window of the application is active, and the dialogs then open
    // without a parent.
    return QApplication::activeWindow();
}

}  // namespace

void DialogPrompts::information(const QString& text, const QString& title)
{
    QMessageBox::information(Parent(), title, text);
}

void DialogPrompts::warning(const QString& text, const QString& title)
{
    QMessageBox::warning(Parent(), title, text);
}

bool DialogPrompts::question(const QString& text, const QString& title)
{
    // Any answer other than Yes, including closing the box, counts as false.
    return QMessageBox::question(Parent(), title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::askText(const QString& title, const QString& label, bool password)
{
    bool ok = false;
    const QString text = QInputDialog::getText(Parent(), title, label,
                                               password ? QLineEdit::Password : QLineEdit::Normal,
                                               QString(), &ok);
    // A cancel gives nullopt, so an empty text that was confirmed stays distinct from a cancelled
    // prompt.
    if (!ok)
        return std::nullopt;
    return text;
}

QString DialogPrompts::openFile(const QString& caption, const QString& startPath, const QString& filter)
{
    // Qt's file dialogs return an empty string when cancelled.
    return QFileDialog::getOpenFileName(Parent(), caption, startPath, filter);
}

QString DialogPrompts::saveFile(const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(Parent(), caption, startPath, filter);
}

QString DialogPrompts::chooseFolder(const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(Parent(), caption, startFolder);
}

}  // namespace tovra
