#pragma once

#include <QDialog>

namespace tovra {

/// The About box `frmAbout`: the program's title, version, credits and web address; Esc
/// closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace tovra
