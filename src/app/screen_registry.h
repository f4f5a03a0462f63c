#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tovra {

/// Screens are made by name ("frm_invoice"), so the main window, the tests and the screens
/// that open one another need no compile-time link between them. Each screen registers
/// itself in its own .cpp with TOVRA_REGISTER_SCREEN.
using ScreenFactory = std::function<QWidget*()>;

bool RegisterScreen(const QString& name, ScreenFactory factory);
bool IsScreenBuilt(const QString& name);
/// A new instance of the screen (objectName set to its name), or nullptr when no screen of
/// that name is built.
QWidget* CreateScreen(const QString& name);
QStringList BuiltScreens();

}  // namespace tovra

#define TOVRA_REGISTER_SCREEN(Name, Class)                                                        \
    namespace {                                                                                  \
    [[maybe_unused]] const bool screenRegistered_##Class =                                      \
        ::tovra::RegisterScreen(QStringLiteral(#Name), [] { return static_cast<QWidget*>(new Class); }); \
    }
