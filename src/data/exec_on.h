#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace tovra {

/// Runs one statement with its bound values on a given connection (schema creation and
/// upgrades, which run before DbConnection is set up). Throws DbError on failure.
QSqlQuery ExecOn(QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

}  // namespace tovra
