#pragma once

// The program-wide state shared between screens: where the data lives, who is logged in,
// the clinic's set-up, the booking context and the report request.
//
// The values a session, the set-up, a booking or a print hands on are grouped in four
// structs whose members keep the names the screens know them by. A group is reset by
// assigning it {} (Booking = {}), which cannot forget a member; ResetSharedState() resets
// every group at once.

#include <QDate>
#include <QString>

namespace tovra {

// Where the data lives.
inline QString HomeFolder;           ///< holds Database/ and Images/
inline QString LocalDatabaseFolder;  ///< HomeFolder + "/Database"
inline QString DatabaseFolder;       ///< folder of the working clinic.mdb; empty until chosen
inline QString DatabaseServer;       ///< connection text of the working database server, if any

inline const QString kDatabaseFileName = QStringLiteral("clinic.mdb");

/// The logged-in user: set by the login, read by every gated action.
struct SessionState {
    QString CurrentUserLogin;
    QString CurrentRights;  ///< ten characters, "1" grants the right at that position
    qint64 CurrentRightsId = 0;
    int DiscountLimit = 0;  ///< percent
    QString LoginPassword;  ///< as typed at login; the patient-delete prompt compares with it
};
inline SessionState Session;

/// The clinic's set-up: loaded by the main window, changed by the clinic set-up screen.
struct ClinicSettings {
    QString ClinicName;
    int PatientFileNoMode = 0;  ///< a numbering mode (data/codes.h); 0 while there is no set-up
    QString PatientFileNoPrefix;
    int InvoiceNoMode = 0;
    QString InvoiceNoPrefix;
    bool ShowReminderAtStart = false;
};
inline ClinicSettings Clinic;

/// Booking context: set by the appointment board, read by the booking dialog and invoices.
struct BookingContext {
    qint64 SelectedAppointmentId = 0;  ///< 0 = new booking
    qint64 SelectedDoctorId = 0;
    int SelectedSlotFrom = 0;
    int SelectedSlotTo = 0;  ///< one past the last slot
    QDate SelectedAppointmentDate;
    qint64 SelectedPatientId = 0;
    bool InvoiceRequested = false;
};
inline BookingContext Booking;

/// The report request the viewer reads when it opens (reports/report_request.h sets it).
/// After showing a report the viewer clears all of it but ReportNumber; when the report
/// fails it stays as it was.
struct PendingReport {
    int ReportNumber = 0;        ///< 1 to 28
    QString ReportSelection;     ///< selection formula; empty for all rows
    QString ReportDateFromText;  ///< formula text value: 'Mar 01, 2024' (FormulaDateText)
    QString ReportDateToText;
    QString ReportMadeByText;    ///< formula text value: 'All' (FormulaText)
};
inline PendingReport Report;

// Main window flags.
inline bool LoggingOff = false;
inline bool ExitInProgress = false;

/// Resets the session, the clinic settings, the booking context, the report parameters
/// and the main window flags to their state before the first login. Where the data lives
/// stays as it is.
void ResetSharedState();

}  // namespace tovra
