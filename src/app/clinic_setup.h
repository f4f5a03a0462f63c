#pragma once

#include "data/input_rules.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovra {

struct ClinicSetup;

/// The clinic set-up screen `setup` ("Clinic Data"): the clinic's name and address, its
/// opening hours and consultation length, and the numbering of patient files and
/// invoices. Saving stores the one `setup` row and rebuilds the board's `TIMINGS`.
class ClinicSetupScreen : public QWidget {
    Q_OBJECT
public:
    explicit ClinicSetupScreen(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// One of the three hour and minute boxes with the value it was loaded with.
    struct TimeField {
        QLineEdit* box = nullptr;
        QString rangeMessage;  ///< shown when the value leaves 1 to 24; empty: no range
        int remembered = 0;
    };
    /// A box whose text is checked with CheckText when the focus leaves it.
    struct LeaveRule {
        QLineEdit* box;
        TextRule rule;
        QString message;
    };

    void buildControls();
    void load();
    void showSetup(const std::optional<ClinicSetup>& setup);
    void setRowExists(bool exists);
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
    QList<LeaveRule> leaveRules_;
    bool loading_ = false;
    bool closingSilenced_ = false;
};

}  // namespace tovra
