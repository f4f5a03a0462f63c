#pragma once

#include "data/search_criteria.h"
#include "ui/entry_screen.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tovra {

/// "Doctors & Staff" (frm_employees): the clinic's people. Besides name, title,
/// designation (kDoctorDesignation for a doctor), speciality and degree, each has a place on
/// the appointment board, 1 to BoardColumnCount or hidden (kHiddenBoardPlace); the screen
/// asks before it takes a place that somebody else holds, and moves or swaps the holder in
/// the same transaction as the save.
class EmployeesScreen : public EntryScreen {
public:
    EmployeesScreen();

protected:
    bool fieldsComplete() const override;

private:
    void clearForm();
    void loadList(const SqlFilter& filter = {});
    void designationChosen();
    void searchDesignationChosen();
    void pick(int row);
    void save();
    void edit();
    void remove();
    void search();
    void print();

    /// What the search fields ask for, for the list and its print.
    SearchCriteria enteredCriteria() const;
    /// Checks shared by Save and Edit; false (with the message shown) when one fails.
    bool checkFields();
    /// The place chosen in the order list: 1 to BoardColumnCount, or kHiddenBoardPlace.
    int chosenPlace() const;
    /// The employee holding a board place, asked about before the write.
    struct PlaceChoice {
        int place = 0;
        qint64 holder = 0;              ///< 0 when nobody holds it or it is hidden
        std::optional<bool> replace;    ///< the answer; nullopt when nothing was asked
    };
    /// When someone holds the chosen place, asks whether to replace them.
    PlaceChoice askToReplaceHolder() const;
    /// The employee holding the place, 0 for none (and for the hidden place).
    static qint64 placeHolder(int place);
    /// What a Save or Edit decided under the write lock.
    enum class Outcome { Written, PlaceTakenMeanwhile, DeletedMeanwhile };
    /// The writes of Save and Edit, each in its transaction; the holder of the place must
    /// still be the one asked about.
    Outcome insertTyped(const PlaceChoice& choice) const;
    Outcome updateEdited(const PlaceChoice& choice) const;
    /// Shows why nothing was written once the lock is released; true when it was written.
    bool saidWritten(Outcome outcome);
    /// The stored values of the entry fields, in the column order of kEntryColumns.
    QVariantList typedValues() const;

    QComboBox* title_;
    QLineEdit* firstName_;
    QLineEdit* lastName_;
    QComboBox* order_;
    QComboBox* designation_;
    QComboBox* speciality_;
    QLineEdit* degree_;
    QLabel* specialityStar_;
    QLineEdit* searchName_;
    QComboBox* searchDesignation_;
    QComboBox* searchSpeciality_;
    /// What the list shows: the last search's criteria, none after a reset. Print prints it.
    SearchCriteria listed_;
    ListGrid* grid_;
    qint64 editedId_ = 0;
    qint64 deleteId_ = 0;   ///< picked in the list since the last Delete; survives Add
    int currentPlace_ = 0;  ///< the picked employee's place when picked (9 when hidden)
};

}  // namespace tovra
