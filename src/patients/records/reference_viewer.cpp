/*
 * Shows the disease classification in a read-only text box beside the visit notes. The Diseases
 * button loads the document. Find searches case-insensitively from where the last match ended, so
 * repeated clicks step through the occurrences. Top rewinds both the search and the caret to the
 * start, and Copy emits the selection as copyRequested. findPosition_ is the state that load, find
 * and top share, and each of them resets it to 0 in its own case.
 */
#include "patients/records/reference_viewer.h"

#include "patients/records/reference_document.h"
#include "ui/prompts.h"
#include "ui/show_error.h"
#include "ui/wait_cursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tovra {
namespace {

const QString kTitle = QStringLiteral("ICD-9-CM Classification of Diseases & Injuries");
constexpr int kLeastWidth = 320;

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

ReferenceViewer::ReferenceViewer(QWidget* parent) : QWidget(parent)
{
    txtFindRTB_ = new QLineEdit(this);
    txtFindRTB_->setObjectName(QStringLiteral("txtFindRTB"));
    cmdFind_ = MakeButton(QStringLiteral("cmdFind"), QStringLiteral("Find"), this);
    cmdSelect_ = MakeButton(QStringLiteral("cmd_Select"), QStringLiteral("Copy"), this);
    cmdTop_ = MakeButton(QStringLiteral("cmd_Top"), QStringLiteral("Top"), this);
    cmdDiseases_ = MakeButton(QStringLiteral("cmd_Diseases"), QString(), this);
    cmdDiseases_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdDiseases_->setToolTip(QStringLiteral("Click here to show all Disease Classification ICD-9-CM"));
    rtb_ = new QPlainTextEdit(kTitle, this);
    rtb_->setObjectName(QStringLiteral("rtb"));
    rtb_->setReadOnly(true);
    rtb_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtb_->setMinimumWidth(kLeastWidth);
    // The loading label is a child of the text box, placed just inside its frame, so it sits over
    // the text area while load reads the file.
    lblLoading_ = new QLabel(QStringLiteral("Please wait while loading."), rtb_);
    lblLoading_->setObjectName(QStringLiteral("lbl_Loading"));
    lblLoading_->setStyleSheet(QStringLiteral("color: red; background: white"));
    lblLoading_->move(rtb_->frameWidth() + 4, rtb_->frameWidth() + 4);
    lblLoading_->adjustSize();
    lblLoading_->hide();

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("Search String"), this));
    findRow->addWidget(txtFindRTB_, 1);
    for (QPushButton* b : {cmdFind_, cmdSelect_, cmdTop_, cmdDiseases_})
        findRow->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(findRow);
    column->addWidget(rtb_, 1);

    // Load rethrows any failure to read the document, so it and Find run through Guarded, while
    // Top and Copy are called directly.
    connect(cmdDiseases_, &QPushButton::clicked, this, [this] { Guarded([this] { load(); }); });
    connect(cmdFind_, &QPushButton::clicked, this, [this] { Guarded([this] { find(); }); });
    connect(cmdTop_, &QPushButton::clicked, this, [this] { top(); });
    connect(cmdSelect_, &QPushButton::clicked, this, [this] {
        // A selection over several paragraphs separates them with U+2029.
        emit copyRequested(rtb_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    });
}

void ReferenceViewer::load()
{
    rtb_->clear();
    findPosition_ = 0;
    lblLoading_->show();
    // repaint draws the label at once, because the read that follows blocks the event loop that
    // would otherwise paint it.
    lblLoading_->repaint();
    QString text;
    try {
        const WaitCursor hourglass;
        text = ReadReferenceDocument();
    } catch (...) {
        lblLoading_->hide();
        rtb_->setPlainText(kTitle);
        throw;
    }
    rtb_->setPlainText(text);
    lblLoading_->hide();
}

void ReferenceViewer::find()
{
    const QString wanted = txtFindRTB_->text().trimmed();
    const qsizetype found =
        wanted.isEmpty() ? -1 : rtb_->toPlainText().indexOf(wanted, findPosition_, Qt::CaseInsensitive);
    // An empty search text counts as a miss, and a miss resets the start to 0, so the next Find
    // wraps to the top. For example, with one match of "fever" at 120, the first click selects 120
    // to 125 and sets findPosition_ to 125; the second click finds nothing, says so, and the third
    // selects 120 again.
    if (found < 0) {
        findPosition_ = 0;
        prompts().information(QStringLiteral("Search not found"));
        return;
    }
    QTextCursor selection = rtb_->textCursor();
    selection.setPosition(int(found));
    selection.setPosition(int(found + wanted.size()), QTextCursor::KeepAnchor);
    rtb_->setTextCursor(selection);
    findPosition_ = int(found + wanted.size());
    rtb_->setFocus();
}

void ReferenceViewer::top()
{
    // Resetting findPosition_ makes the next Find start from the top of the document as well.
    findPosition_ = 0;
    rtb_->moveCursor(QTextCursor::Start);
    rtb_->setFocus();
}

}  // namespace tovra
