#pragma once

#include "data/money.h"
#include "data/search_criteria.h"
#include "ui/entry_screen.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace tovra {

/// "Insurance Price" (frm_Insprice): what each insurance company pays for a treatment,
/// one price per treatment and company. One Save prices the treatment for every ticked
/// company, all or nothing; in "EDIT" only the price of the loaded row can change.
class InsurancePriceScreen : public EntryScreen {
public:
    InsurancePriceScreen();

protected:
    bool fieldsComplete() const override;

private:
    void reset();
    void specialityChosen();
    void searchSpecialityChosen();
    void pick(int row);
    void save();
    void edit();
    void remove();
    void search();
    void print();

    /// The checks shared by Save, Edit and Delete; false (with the message shown) when one fails.
    bool checkFields();
    /// One transaction; false, with nothing stored, when a ticked company already has a price.
    bool insertForTickedCompanies(qint64 treatment, Money price);
    /// False, with nothing written, when the price was deleted on another PC meanwhile.
    bool replacePrice(qint64 treatment, qint64 company, Money price);
    void fillGrid(const SqlFilter& filter = {});
    /// What the search fields ask for, for the list and its print.
    SearchCriteria enteredCriteria() const;
    void lockEntry(bool locked);

    QComboBox* speciality_;
    QComboBox* treatment_;
    QListWidget* companies_;
    QLineEdit* price_;
    QComboBox* searchSpeciality_;
    QComboBox* searchTreatment_;
    QComboBox* searchCompany_;
    ListGrid* grid_;
};

}  // namespace tovra
