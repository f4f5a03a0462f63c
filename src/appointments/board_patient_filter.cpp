/*
 * An editable combo that filters the board by patient. Typing runs a PatientPicker search on its
 * line edit, and a picked row replaces the items with "-- All --" and that patient.
 */
#include "appointments/board_patient_filter.h"

#include "ui/fill.h"
#include "ui/patient_picker.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace tovra {
namespace {

const QString kAll = QStringLiteral("-- All --");

PatientPickerQuery FilterPickerQuery()
{
    return {.columns = QStringLiteral("patientid, patient_firstname || ' ' || patient_lastname as \"Patient Name\", "
                                      "patient_mobileno as \"Mobile No\", patient_regno as \"File #\""),
            .condition = {},
            .header = QStringLiteral("No|Patient Id|Patient Name|Mobile No|File #"),
            .widths = QStringLiteral("400|0|2200|1400|1000")};
}

}  // namespace

BoardPatientFilter::BoardPatientFilter(QWidget* screen) : QComboBox(screen)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(18);
    addItem(kAll, 0);
    SelectAllOnFocus(lineEdit());
    picker_ = new PatientPicker(lineEdit(), FilterPickerQuery(), screen);
    picker_->setObjectName(QStringLiteral("grd_PatientFilter"));
    connect(picker_, &PatientPicker::picked, this, [this](int row) { pick(row); });
    // A choice from the list (the picked patient or "-- All --") is no search.
    connect(this, &QComboBox::activated, picker_, &QWidget::hide);
}

qint64 BoardPatientFilter::patientId() const
{
    // Typed text that no longer equals the current item's text counts as no filter, as does "--
    // All --", whose data is 0.
    if (currentIndex() < 0 || lineEdit()->text() != itemText(currentIndex()))
        return 0;
    return currentData().toLongLong();
}

void BoardPatientFilter::pick(int row)
{
    if (row < 0)
        return;
    // The line edit's signals are blocked for the rebuild, so clearing the items and setting the
    // text emit none from it.
    const QSignalBlocker quiet(lineEdit());
    clear();
    addItem(kAll, 0);
    // The patient's id goes in as the item's data, which is what patientId returns.
    addItem(picker_->value(row, QStringLiteral("Patient Name")).toString(),
            picker_->value(row, QStringLiteral("patientid")));
    setCurrentIndex(1);
    lineEdit()->setText(itemText(1));
}

}  // namespace tovra
