#pragma once

#include "ui/entry_screen.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tovra {

/// "Access Rights" (frmrights): who may log in, with a login, a password, the ten rights and
/// a discount limit per employee. Passwords are stored as hashes and never shown: for an
/// existing user both password boxes start empty, and left empty they keep the password.
/// Some user always keeps the masters right, so that somebody can still manage the users.
class RightsScreen : public EntryScreen {
public:
    RightsScreen();

protected:
    bool fieldsComplete() const override;

private:
    /// What Save and Edit store, read from the screen once its checks passed.
    struct Entry {
        qint64 empId = 0;
        QString login;
        QString password;  ///< trimmed; empty on Edit keeps the stored one
        double discount = 0;
        QString rights;
    };

    void reset();
    void clearUserFields();
    void pickEmployee();
    void loadEmployee(qint64 empId);
    void pickGridRow(int row);
    void add();
    void save();
    void edit();
    void remove();
    void discountTicked(bool ticked);
    void discountChanged();

    /// The checks shared by Save and Edit, with their messages; nullopt when one fails.
    /// `ownEmpId` is the employee whose own login does not count as taken (0 for Save).
    std::optional<Entry> checkedEntry(qint64 ownEmpId);
    QString rightsString() const;
    void showRights(const QString& rights);
    /// True when after the change no user would hold the masters right: `newRights` of the
    /// changed employee (empty when their rights are deleted). Asked inside the
    /// writing transaction; the refusal is shown after it.
    static bool locksOutMasters(qint64 empId, const QString& newRights);
    void refuseMastersLockOut();
    /// What an Edit or Delete decided under the write lock.
    enum class Outcome { Written, DeletedMeanwhile, LocksOutMasters };
    /// Shows why nothing was written, once the lock is released; true when it was written.
    bool saidWritten(Outcome outcome);

    QComboBox* name_;
    QLineEdit* designation_;
    QLineEdit* login_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QLineEdit* discount_;
    QList<QCheckBox*> rights_;  ///< in rights-string order
    QPushButton* addButton_;
    QPushButton* saveButton_;
    ListGrid* grid_;
    qint64 rightsId_ = 0;
    QString loginBeforeEditing_;
};

}  // namespace tovra
