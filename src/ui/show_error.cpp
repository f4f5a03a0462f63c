/*
 * Shows failures and a deleted-meanwhile warning through the shared prompts object. Guarded runs a
 * handler body and turns a thrown std::exception into a shown message and a false return.
 */
#include "ui/show_error.h"

#include "ui/prompts.h"

#include <QApplication>

namespace tovra {

void ShowError(const QString& description)
{
    // A wait cursor left on by the failed work is taken off first, so the message is not shown
    // under an hourglass.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    prompts().information(description);
}

void ShowError(const std::exception& failure)
{
    ShowError(QString::fromStdString(failure.what()));
}

bool Guarded(const std::function<void()>& body)
{
    // Only std::exception is caught here; any other thrown type leaves Guarded.
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        ShowError(failure);
    }
    return false;
}

void SayDeletedMeanwhile()
{
    prompts().warning(QStringLiteral("This record was deleted on another computer meanwhile. "
                                     "Nothing was changed."));
}

}  // namespace tovra
