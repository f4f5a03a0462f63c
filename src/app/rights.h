#pragma once

#include <QString>

namespace tovra {

/// Positions in a user's rights string (`rights`.`emp_rights`): character n is "1" when
/// right n is granted.
enum RightPosition {
    kRightMasters = 1,
    kRightPatients = 2,
    kRightAppointments = 3,
    kRightInvoices = 4,
    kRightDiscount = 5,
    kRightExpenses = 6,
    kRightReports = 7,
    kRightReminder = 8,
    kRightDeleteInvoice = 9,
    kRightDeletePatient = 10,
};
inline constexpr int kRightCount = 10;

/// Login of the administrator that every new clinic database starts with.
inline const QString kDefaultAdministratorLogin = QStringLiteral("admin");

/// The one test of a right: true when character `position` (counting from 1) of
/// Session.CurrentRights is "1". A position outside the string gives false.
bool HasRight(int position);

/// The whole-number discount limit of a stored `emp_discount`: the nearest whole number,
/// a half going to the even one (12.5 gives 12, 13.5 gives 14).
int DiscountLimitFrom(double percent);

}  // namespace tovra
