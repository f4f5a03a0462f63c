#pragma once

// The program-wide state shared between screens: where the data lives, who is logged in,
// the clinic's set-up, the booking context and the report request.

#include <QDate>
#include <QString>

namespace tovra {

// Where the data lives.
inline QString HomeFolder;           ///< holds Database/ and Images/
inline QString LocalDatabaseFolder;  ///< HomeFolder + "/Database"
inline QString DatabaseFolder;       ///< folder of the working clinic.mdb; empty until chosen
inline QString DatabaseServer;       ///< connection text of the working database server, if any

inline const QString kDatabaseFileName = QStringLiteral("clinic.mdb");

// The logged-in user.
inline QString CurrentUserLogin;
inline QString CurrentRights;  ///< ten characters, "1" grants the right at that position
inline qint64 CurrentRightsId = 0;
inline int DiscountLimit = 0;  ///< percent
inline QString LoginPassword;  ///< as typed at login; the patient-delete prompt compares with it

// The clinic's set-up.
inline QString ClinicName;
inline int PatientFileNoMode = 0;  ///< 1 automatic "0000#", 2 automatic with prefix, 3 typed
inline QString PatientFileNoPrefix;
inline int InvoiceNoMode = 0;
inline QString InvoiceNoPrefix;
inline bool ShowReminderAtStart = false;

// Main window flags.
inline bool LoggingOff = false;
inline bool ExitInProgress = false;

// Booking context: set by the appointment board, read by the booking dialog and invoices.
inline qint64 SelectedAppointmentId = 0;  ///< 0 = new booking
inline qint64 SelectedDoctorId = 0;
inline int SelectedSlotFrom = 0;
inline int SelectedSlotTo = 0;  ///< one past the last slot
inline QDate SelectedAppointmentDate;
inline qint64 SelectedPatientId = 0;
inline bool InvoiceRequested = false;

/// Doctor columns on the appointment board and places in the doctors' board order.
inline constexpr int BoardColumnCount = 8;

}  // namespace tovra
