#pragma once

#include <QPlainTextEdit>

namespace tovra {

/// A text box of several lines with a vertical scroll bar that holds at most `maxLength`
/// characters: typing or pasting beyond it keeps the first ones.
class NotesBox : public QPlainTextEdit {
    Q_OBJECT
public:
    NotesBox(int maxLength, QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }
    QString text() const { return toPlainText(); }

private:
    void keepWithinLength();

    int maxLength_;
};

}  // namespace tovra
