/*
 * Keeps a map from screen name to factory, filled by RegisterScreen as each screen's .cpp is
 * statically initialised and read by IsScreenBuilt, CreateScreen and BuiltScreens; registering a
 * name a second time replaces the first factory.
 */
#include "app/screen_registry.h"

#include <QHash>
#include <QWidget>

namespace tovra {
namespace {

QHash<QString, ScreenFactory>& Factories()
{
    // A function-local static, so the map exists before any other .cpp's registering global asks
    // for it, whatever order static initialisation takes.
    static QHash<QString, ScreenFactory> factories;
    return factories;
}

}  // namespace

bool RegisterScreen(const QString& name, ScreenFactory factory)
{
    Factories().insert(name, std::move(factory));
    return true;
}

bool IsScreenBuilt(const QString& name)
{
    return Factories().contains(name);
}

QWidget* CreateScreen(const QString& name)
{
    const auto it = Factories().constFind(name);
    if (it == Factories().constEnd())
        return nullptr;
    QWidget* screen = (*it)();
    screen->setObjectName(name);
    return screen;
}

QStringList BuiltScreens()
{
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

}  // namespace tovra
