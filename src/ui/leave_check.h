#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace tovra {

/// When the user leaves the box (Tab, a click elsewhere) and `passes` refuses its text,
/// shows `message` and puts the focus back into the box. Focus lost to another window or
/// to a popup does not count as leaving, so the message box itself never re-triggers it.
void CheckOnLeave(QLineEdit* box, std::function<bool(const QString&)> passes,
                  const QString& message);

}  // namespace tovra
