#pragma once

#include "ui/entry_screen.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tovra {

/// "Insurance Companies" (frm_insurance): the companies that pay for patients'
/// treatments, with their address and a contact person. The row with insid 1 ("None",
/// no insurance) and any below it are never listed or edited here.
class InsuranceScreen : public EntryScreen {
public:
    InsuranceScreen();

protected:
    bool fieldsComplete() const override;

private:
    void reset();
    void pick(int row);
    void save();
    void edit();
    void remove();
    void print();

    /// The checks shared by Save and Edit; false (with the message shown) when one fails.
    bool checkFields();
    /// The values of the text boxes, trimmed, in the order of their columns.
    QVariantList typedTexts() const;

    static constexpr int kTextCount = 11;
    std::array<QLineEdit*, kTextCount - 1> boxes_{};  ///< every text but the notes
    QPlainTextEdit* notes_;
    QComboBox* country_;
    ListGrid* grid_;
    qint64 editedId_ = 0;
    qint64 deleteId_ = 0;  ///< the company clicked last; survives Add, cleared by Delete
};

}  // namespace tovra
