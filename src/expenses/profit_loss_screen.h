#pragma once

#include "ui/entry_screen.h"

class QComboBox;
class QDateEdit;

namespace tovra {

/// "Profit & Loss" (frm_profit_loss): computes the statement of a period, for the whole
/// clinic or one doctor, and prints it (report 26).
class ProfitLossScreen : public EntryScreen {
public:
    ProfitLossScreen();

private:
    void refresh();
    void print();

    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* madeBy_;
};

}  // namespace tovra
