#pragma once

#include "appointments/booking_record.h"
#include "ui/entry_screen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace tovra {

class PatientPicker;

/// "Appointments" (frm_appointments): the booking dialog the board opens over itself for
/// the cells selected there (the booking context, app/globals.h). It books a new
/// appointment for a patient found by typing, or for a caller not yet on file; it changes
/// an opened one, books a follow-up for its patient, or hands it on to the invoice.
/// It closes once a save has been committed; a failed save leaves it open as it was.
class BookingDialog : public EntryScreen {
    Q_OBJECT
public:
    explicit BookingDialog(QWidget* board = nullptr);

signals:
    /// The dialog was closed, by a save, by Invoice or by its close box.
    void finished();

protected:
    bool fieldsComplete() const override;
    void applyButtonRule() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillLists();
    void loadBookingContext();
    void selectTimes();
    void nameTyped();
    void pick(int row);
    void doctorPicked();
    void timeFromPicked();
    void timeToPicked();
    void save();
    void edit();
    void followUp();
    void invoice();

    AppointmentEntry enteredAppointment() const;
    WalkIn enteredCaller() const;
    /// The checks before the write: the doctor's clash (box) and the patient's (question);
    /// false when the booking stops.
    bool clashesAccepted(const AppointmentEntry& entry, qint64 exceptId);
    /// Shows what a write came to; closes the dialog once it was stored.
    void finish(const BookingResult& result);

    QLineEdit* patientName_;
    PatientPicker* patients_;
    QComboBox* sex_;
    QLineEdit* mobile_;
    QDateEdit* date_;
    QComboBox* timeFrom_;
    QComboBox* timeTo_;
    QComboBox* doctor_;
    QComboBox* status_;
    QPushButton* save_;
    QPushButton* modify_;
    QPushButton* followUp_;
    QPushButton* invoice_;
    bool picking_ = false;
};

}  // namespace tovra
