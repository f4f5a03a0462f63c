#pragma once

#include "data/money.h"
#include "data/search_criteria.h"
#include "ui/entry_screen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tovra {

/// "Treatments" (frm_treatments): the clinic's catalogue of treatments with their standard
/// prices, each under one speciality. One Save stores the treatment under every ticked
/// speciality, all or nothing; within a speciality no two treatments share a name in any
/// letter case.
class TreatmentsScreen : public EntryScreen {
public:
    TreatmentsScreen();

protected:
    bool fieldsComplete() const override;

private:
    void reset();
    void loadDefaultList();
    void specialityTicked(QListWidgetItem* item);
    void pick(int row);
    void save();
    void edit();
    void remove();
    void search();
    void print();

    /// What the search fields ask for, for the list and its print.
    SearchCriteria enteredCriteria() const;
    /// The checks shared by Save and Edit; false (with the message shown) when one fails.
    bool checkFields();
    /// True when the speciality already has a treatment of this name, other than `ownId`.
    static bool isDuplicate(const QString& name, qint64 speciality, qint64 ownId);
    /// One transaction each; nothing is stored when a speciality has the name (or the
    /// edited treatment was deleted meanwhile).
    bool insertUnderTickedSpecialities(const QString& name, Money price);
    enum class EditOutcome { Edited, Duplicate, DeletedMeanwhile };
    EditOutcome updateEdited(const QString& name, Money price);
    void sayDuplicate();

    QListWidget* specialities_;
    QLineEdit* name_;
    QLineEdit* price_;
    QLineEdit* searchText_;
    QComboBox* searchSpeciality_;
    ListGrid* grid_;
    qint64 editedId_ = 0;
    qint64 deleteId_ = 0;  ///< the row clicked last; survives Add, cleared by Delete
    bool tickingSpecialities_ = false;
};

}  // namespace tovra
