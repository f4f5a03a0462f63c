/*
 * Converts dates between the ISO text stored in the database and the English text shown on screen:
 * the Db functions write, the FromDb functions read, and the Format functions display, falling
 * back to the raw stored text when it does not parse.
 */
#include "data/formats.h"

#include <QLocale>

namespace tovra {

QString FormatDate(const QDate& date)
{
    // The C locale gives English month names whatever the system's language; an invalid date
    // becomes empty text.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("MMM dd, yyyy")) : QString();
}

QString FormatStoredDate(const QVariant& stored)
{
    const QDate date = DateFromDb(stored);
    return date.isValid() ? FormatDate(date) : stored.toString();
}

QString FormatDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? QLocale::c().toString(dateTime, QStringLiteral("MMM dd, yyyy hh:mm:ss AP"))
                              : QString();
}

QString FormatStoredDateTime(const QVariant& stored)
{
    // Only the full date-and-time form parses here, so a date-only value is shown as stored.
    const QDateTime dateTime = QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dateTime.isValid() ? FormatDateTime(dateTime) : stored.toString();
}

QVariant DbDate(const QDate& date)
{
    // An invalid date is stored as a typed null string rather than as empty text.
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant DbDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? QVariant(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                              : QVariant(QMetaType(QMetaType::QString));
}

QDate DateFromDb(const QVariant& stored)
{
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

QDateTime DateTimeFromDb(const QVariant& stored)
{
    const QString text = stored.toString();
    QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Falls back to midnight of the leading date, so a date-only value still reads; text without a
    // valid date gives an invalid date-time.
    return dateTime.isValid() ? dateTime : QDateTime(DateFromDb(stored), QTime(0, 0));
}

}  // namespace tovra
