#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace tovra {

/// "MMM dd, yyyy" with English month names, as grids, lists and reports show dates.
QString FormatDate(const QDate& date);
/// A stored ISO date ("yyyy-MM-dd", optionally followed by a time) shown as FormatDate;
/// anything else is shown as it is.
QString FormatStoredDate(const QVariant& stored);

/// "MMM dd, yyyy hh:mm:ss AM" with English month names, as lists show the time of a visit.
QString FormatDateTime(const QDateTime& dateTime);
/// A stored ISO date-time shown as FormatDateTime; anything else is shown as it is.
QString FormatStoredDateTime(const QVariant& stored);

/// Dates and date-times as stored in the database (ISO text, so they sort as text).
QVariant DbDate(const QDate& date);
QVariant DbDateTime(const QDateTime& dateTime);
QDate DateFromDb(const QVariant& stored);
QDateTime DateTimeFromDb(const QVariant& stored);

}  // namespace tovra
