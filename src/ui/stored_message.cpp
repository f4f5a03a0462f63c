/*
 * Builds the save confirmation text. A second line naming the stored number is added only when it
 * differs from the shown one: shown 12 and stored 13 with the label "File #" add "File # given:
 * 13".
 */
#include "ui/stored_message.h"

namespace tovra {

QString StoredMessage(const QString& numberLabel, const QString& shownNumber, const QString& storedNumber)
{
    const QString stored = QStringLiteral("Stored successfully!!!");
    if (storedNumber == shownNumber)
        return stored;
    return stored + QStringLiteral("\n%1 given: %2").arg(numberLabel, storedNumber);
}

}  // namespace tovra
