#pragma once

#include <QComboBox>

namespace tovra {

class PatientPicker;

/// The board's print filter `cmb_Patient`: "-- All --", or one patient found by typing
/// into it and picked from the drop-down that opens under it. Text typed without picking a
/// patient filters nothing.
class BoardPatientFilter : public QComboBox {
    Q_OBJECT
public:
    /// `screen` is the widget the drop-down is laid over.
    explicit BoardPatientFilter(QWidget* screen);

    /// The picked patient's id, 0 for every patient.
    qint64 patientId() const;

private:
    void pick(int row);

    PatientPicker* picker_;
};

}  // namespace tovra
