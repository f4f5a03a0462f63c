#pragma once

#include "expenses/profit_loss_statement.h"
#include "ui/entry_screen.h"

class QComboBox;
class QDateEdit;

namespace tovra {

/// "Profit & Loss" (frm_profit_loss): computes the statement of a period, for the whole
/// clinic or one doctor, and prints it (report 26) or charts it month by month.
class ProfitLossScreen : public EntryScreen {
public:
    ProfitLossScreen();

private:
    void refresh();
    StatementPeriod period() const;
    /// False, after saying so, when the user may not see the clinic's figures.
    bool mayShowFigures();
    void print();
    void chart();

    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* madeBy_;
};

}  // namespace tovra
