/*
 * Holds the behaviour shared by the reference-data screens. It covers the Add/Edit button rule
 * with its loading guard, report printing behind the reports right, required-field captions and
 * list grids whose click handlers run guarded.
 */
#include "masters/master_screen.h"

#include "app/popup_menu.h"
#include "app/rights.h"
#include "reports/report_request.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>

namespace tovra {
namespace {

/// The hourglass pointer for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor()
    {
        // Restores only while an override cursor is still set, so the hourglass is not removed
        // twice.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

MasterScreen::MasterScreen(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    InstallPopupMenu(this);
}

void MasterScreen::setModeButtons(QList<QPushButton*> addButtons, QList<QPushButton*> editButtons)
{
    addButtons_ = std::move(addButtons);
    editButtons_ = std::move(editButtons);
}

void MasterScreen::refreshButtons()
{
    // Skipped while a Loading guard is alive, so fields the screen fills itself do not flip the
    // buttons one change at a time.
    if (loading())
        return;
    const bool complete = fieldsComplete();
    // With the name filled in Add mode, Save is enabled and Edit disabled. In Edit mode it is the
    // other way round. With the name empty, both are disabled.
    for (QPushButton* b : std::as_const(addButtons_))
        b->setEnabled(complete && mode_ == Mode::Add);
    for (QPushButton* b : std::as_const(editButtons_))
        b->setEnabled(complete && mode_ == Mode::Edit);
}

void MasterScreen::disableModeButtons()
{
    for (QPushButton* b : std::as_const(addButtons_))
        b->setEnabled(false);
    for (QPushButton* b : std::as_const(editButtons_))
        b->setEnabled(false);
}

void MasterScreen::printReport(int reportNumber, const QString& selection)
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("You are not authorised to print the reports"));
        return;
    }
    // The hourglass lasts until OpenReport returns, and the destructor restores the pointer even
    // when OpenReport throws.
    const WaitCursor hourglass;
    ReportRequest request;
    request.number = reportNumber;
    request.selection = selection;
    OpenReport(request);
}

void MasterScreen::sayWhenEmpty(const ListGrid* grid, const QString& message)
{
    if (grid->recordCount() == 0)
        prompts().information(message);
}

void MasterScreen::setFixedLayout(QLayout* layout)
{
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
}

QLabel* MasterScreen::requiredCaption(const QString& caption)
{
    // The caption is escaped because the label is rich text, so a "<" in it shows as written.
    auto* label = new QLabel(caption.toHtmlEscaped() + QStringLiteral(" <font color=\"red\">*</font>"), this);
    label->setTextFormat(Qt::RichText);
    return label;
}

ListGrid* MasterScreen::grid(const QString& objectName, std::function<void(int)> onRecord,
                             std::function<void()> onEmptyRow)
{
    auto* made = new ListGrid(this);
    made->setObjectName(objectName);
    connect(made, &ListGrid::recordChosen, this,
            [onRecord](int row) { Guarded([&] { onRecord(row); }); });
    if (onEmptyRow) {
        connect(made, &QTableView::clicked, this, [made, onEmptyRow](const QModelIndex& index) {
            // Rows at or past recordCount are the empty row.
            if (index.row() >= made->recordCount())
                Guarded(onEmptyRow);
        });
    }
    return made;
}

}  // namespace tovra
