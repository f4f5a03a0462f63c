/*
 * A plain-text box that, after each change, cuts its text back to maxLength_ characters, keeping
 * the first ones. It restores the cursor within the kept text and emits one textChanged signal for
 * the trimmed result.
 */
#include "ui/notes_box.h"

#include <QSignalBlocker>
#include <QTextCursor>

namespace tovra {
namespace {

constexpr int kShownLines = 3;

}  // namespace

NotesBox::NotesBox(int maxLength, QWidget* parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for three lines, plus the frame and the document margin on both sides.
    setMinimumHeight(fontMetrics().lineSpacing() * kShownLines + frameWidth() * 2 +
                     int(document()->documentMargin() * 2));
    connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::keepWithinLength);
}

void NotesBox::keepWithinLength()
{
    const QString typed = toPlainText();
    if (typed.size() <= maxLength_)
        return;
    // The cursor is clamped before the text is replaced: with a maximum of 10 and a paste that
    // leaves the cursor at 14, it ends at 10.
    const int cursor = std::min(textCursor().position(), maxLength_);
    {
        // Blocking signals keeps setPlainText from calling this method again; a single textChanged
        // is emitted afterwards, once the cursor is placed.
        const QSignalBlocker quiet(this);
        setPlainText(typed.left(maxLength_));
    }
    QTextCursor moved = textCursor();
    moved.setPosition(cursor);
    setTextCursor(moved);
    emit textChanged();
}

}  // namespace tovra
