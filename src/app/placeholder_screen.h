#pragma once

#include <QWidget>

namespace tovra {

/// Stands in for a module screen that this build does not have yet: it names the module
/// and says that it is not available yet.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString& title, QWidget* parent = nullptr);
};

}  // namespace tovra
