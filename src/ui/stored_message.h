#pragma once

#include <QString>

namespace tovra {

/// "Stored successfully!!!" after a save that took a number (file #, invoice #) inside its
/// transaction. When another PC took the shown number meanwhile, a second line
/// "<label> given: N" tells the number actually stored, so the paper file gets the right one.
QString StoredMessage(const QString& numberLabel, const QString& shownNumber, const QString& storedNumber);

}  // namespace tovra
