#pragma once

#include <QString>

namespace tovra {

/// Opens report `number` on the rows the selection formula picks (empty: all rows) for a
/// user holding the reports right; anyone else gets "You are not authorised to print the
/// reports". The reference-data screens print through this.
void PrintReport(int number, const QString& selection = QString());

}  // namespace tovra
