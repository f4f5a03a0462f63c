#pragma once

#include "ui/list_grid.h"

#include <QString>

class QLineEdit;

namespace tovra {

/// What one screen's patient drop-down shows. The picker adds the match on the typed text
/// (full name, mobile number and, unless left out, file number; anywhere, ignoring case)
/// and orders the patients by first and last name.
struct PatientPickerQuery {
    QString columns;    ///< select list over patient_details, e.g. "patientid, patient_mobileno as Mobile"
    QString condition;  ///< further condition over patient_details, or empty
    QString header;     ///< captions shown when nothing matches, "No|Patient Id|..."
    QString widths;     ///< column widths in twips, "400|0|1200"
    bool matchesFileNumber = true;
};

/// The type-to-pick patient drop-down of the patient screens: a list grid laid over the
/// screen right under a text box. Every change of the box's text (except through
/// setTextQuietly) fills it from the screen's query and shows it; Esc and leaving the box
/// hide it; Up, Down and Enter in the box move through it and pick. The drop-down never
/// takes the focus, so a click on it does not count as leaving the box.
class PatientPicker : public ListGrid {
    Q_OBJECT
public:
    /// `screen` is the widget the drop-down is laid over; the box must be inside it.
    PatientPicker(QLineEdit* box, PatientPickerQuery query, QWidget* screen);

    /// Fills the drop-down from the box's trimmed text and shows it under the box.
    void search();
    /// Writes into the box without searching.
    void setTextQuietly(const QString& text);

signals:
    /// A row of the drop-down was clicked (or chosen with Enter); `row` is -1 for the empty
    /// row shown when nothing matches. The drop-down is hidden before this is emitted.
    void picked(int row);
    /// The box's text changed by typing (after the drop-down was filled).
    void typed();
    /// A key was pressed in the box.
    void keyPressed(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeUnderBox();
    void pick(int row);
    void moveCurrentRow(int step);

    QLineEdit* box_;
    PatientPickerQuery query_;
    bool quiet_ = false;
};

}  // namespace tovra
