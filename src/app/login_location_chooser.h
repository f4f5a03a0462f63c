#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovra {

/// The first-run question of the login screen: the working database is the local one, or
/// the one in a server folder chosen with a folder dialog.
class LocationChooser : public QGroupBox {
    Q_OBJECT
public:
    explicit LocationChooser(QWidget* parent = nullptr);

signals:
    void localChosen();
    /// The chosen folder, without a trailing separator.
    void serverChosen(const QString& folder);
    void cancelled();

private:
    void browse();
    void accept();

    QRadioButton* local_;
    QRadioButton* server_;
    QLineEdit* serverPath_;
    QPushButton* browse_;
};

}  // namespace tovra
