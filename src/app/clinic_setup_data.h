#pragma once

#include "data/codes.h"

#include <QString>
#include <optional>

namespace tovra {

/// The clinic's one `setup` row.
struct ClinicSetup {
    QString clinic;
    QString email;
    QString phone;
    QString state;
    QString fax;
    QString city;
    QString country;
    QString address;
    QString zip;
    int clinicStart = 0;   ///< opening hour
    int clinicEnd = 0;     ///< closing hour
    int consultation = 0;  ///< minutes
    int patientFileNoMode = kAutomaticNumbering;
    QString patientFilePrefix;
    int invoiceNoMode = kAutomaticNumbering;
    QString invoicePrefix;
    bool showReminder = false;  ///< read only: the reminder screen writes it
};

/// The `setup` row, or nullopt while the clinic has none. Throws DbError.
std::optional<ClinicSetup> ReadClinicSetup();

/// Stores the set-up and rebuilds `TIMINGS` from its hours, all in one transaction: the
/// first save inserts the row, later ones update it (keeping `setup_show_reminder`), so
/// the table always holds one row whose hours match the board's times. Throws DbError,
/// with nothing written, when the hours give more times than the board holds or a
/// statement fails.
void SaveClinicSetup(const ClinicSetup& setup);

/// Sets the clinic's name and numbering (Clinic, app/globals.h) from the set-up.
void ApplyClinicGlobals(const ClinicSetup& setup);

/// Loads the clinic settings from the `setup` row, ShowReminderAtStart included; without a
/// row they become empty, 0 and false. Returns whether the row exists. Throws DbError.
bool LoadClinicGlobals();

}  // namespace tovra
