#pragma once

#include "ui/entry_screen.h"

#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovra {

struct ClinicSetup;

/// The clinic set-up screen `setup` ("Clinic Data"): the clinic's name and address, its
/// opening hours and consultation length, and the numbering of patient files and
/// invoices. Saving stores the one `setup` row and rebuilds the board's `TIMINGS`. The
/// screen is in "EDIT" mode once that row exists: Save gives way to Edit.
class ClinicSetupScreen : public EntryScreen {
public:
    explicit ClinicSetupScreen(QWidget* parent = nullptr);

private:
    /// One of the three hour and minute boxes with the value it was loaded with.
    struct TimeField {
        QLineEdit* box = nullptr;
        QString rangeMessage;  ///< shown when the value leaves 1 to 24; empty: no range
        int remembered = 0;
    };
    void buildControls();
    void load();
    void showSetup(const std::optional<ClinicSetup>& setup);
    void timeChanged(TimeField& field);
    void restoreTime(const TimeField& field);
    bool checksPass();
    ClinicSetup fromScreen() const;
    void save(const QString& successMessage);

    QLineEdit* clinic_;
    QLineEdit* phone_;
    QLineEdit* fax_;
    QLineEdit* address_;
    QLineEdit* city_;
    QLineEdit* state_;
    QLineEdit* country_;
    QLineEdit* zip_;
    QLineEdit* email_;
    QRadioButton* fileNoAuto_;
    QRadioButton* fileNoText_;
    QRadioButton* fileNoManual_;
    QLineEdit* fileNoPrefix_;
    QRadioButton* invoiceNoAuto_;
    QRadioButton* invoiceNoText_;
    QRadioButton* invoiceNoManual_;
    QLineEdit* invoiceNoPrefix_;
    TimeField opening_;
    TimeField closing_;
    TimeField consultation_;
    QPushButton* modify_;
    QPushButton* save_;
    bool closingSilenced_ = false;
};

}  // namespace tovra
