/*
 * Drives one screen per test the way a user would: Open creates the screen by name and shows it,
 * and every other helper finds a control by object name under it through Control. Input goes
 * through QTest key and mouse events or through the widgets' own signals, so the screen's handlers
 * run as they do in use. Lookup failures either fail the test through gtest assertions or throw
 * std::runtime_error in helpers that return a value. Questions and PrintedLines read and script
 * the shared prompts object.
 */
#include "support/screen_test.h"

#include "app/screen_registry.h"
#include "ui/list_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace tovra::test {

void ScreenTest::TearDown()
{
    // The screen is destroyed before the base fixture's own teardown runs.
    screen_.reset();
    ClinicTest::TearDown();
}

void ScreenTest::Open(const QString& screenName)
{
    // reset evaluates its argument first, so the new screen exists before the previous one is
    // deleted.
    screen_.reset(CreateScreen(screenName));
    ASSERT_NE(screen_, nullptr) << screenName.toStdString();
    screen_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen_.get()));
}

void ScreenTest::Type(const QString& box, const QString& text) const
{
    auto* edit = Control<QLineEdit>(box);
    // With all text selected, the first typed key replaces it; for empty text, Delete clears the
    // selection instead.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : text) {
        // ASCII characters are sent as key codes so key filters see them; any other character is
        // sent as text only, with Qt::Key_unknown.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else  // a key of a national keyboard: no key code, only its text
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ScreenTest::Leave(const QString& box) const
{
    // A synthetic focus-out is sent straight to the control; the real keyboard focus does not
    // move.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Control(box), &leaving);
}

void ScreenTest::Click(const QString& button) const
{
    auto* clicked = Control<QAbstractButton>(button);
    // An ASSERT in a void helper only returns from the helper; the caller's test is marked failed
    // but goes on.
    ASSERT_TRUE(clicked->isEnabled()) << button.toStdString() << " is disabled";
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
}

bool ScreenTest::Enabled(const QString& control) const
{
    return Control(control)->isEnabled();
}

void ScreenTest::Pick(const QString& combo, const QString& text) const
{
    auto* box = Control<QComboBox>(combo);
    const int index = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in " << combo.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated or textActivated, which Qt sends only on user
    // choice, so both are emitted by hand after the index changes.
    emit box->activated(index);
    emit box->textActivated(text);
}

QString ScreenTest::Picked(const QString& combo) const
{
    return Control<QComboBox>(combo)->currentText();
}

void ScreenTest::Tick(const QString& list, const QString& text, bool ticked) const
{
    const auto items = Control<QListWidget>(list)->findItems(text, Qt::MatchExactly);
    // Exactly one entry must match; none or duplicates both fail.
    ASSERT_EQ(items.size(), 1) << "no entry " << text.toStdString() << " in " << list.toStdString();
    items.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList ScreenTest::Ticked(const QString& list) const
{
    auto* box = Control<QListWidget>(list);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        if (box->item(i)->checkState() == Qt::Checked)
            texts << box->item(i)->text();
    }
    return texts;
}

void ScreenTest::ClickRow(const QString& grid, int row) const
{
    auto* list = Control<ListGrid>(grid);
    int column = 0;
    // The first shown column is clicked, since a hidden column has no visual rect to aim at.
    while (list->isColumnHidden(column))
        ++column;
    const QModelIndex index = list->model()->index(row, column);
    // Scrolling first keeps the click point inside the viewport for rows below the visible area.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList ScreenTest::GridColumn(const QString& grid, const QString& caption) const
{
    auto* list = Control<ListGrid>(grid);
    QAbstractItemModel* model = list->model();
    int column = -1;
    // The first column whose caption matches exactly is used.
    for (int c = 0; c < model->columnCount() && column < 0; ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            column = c;
    }
    if (column < 0)
        throw std::runtime_error("No grid column " + caption.toStdString());
    QStringList texts;
    // Rows are read up to the grid's recordCount, not the model's rowCount.
    for (int row = 0; row < list->recordCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

int ScreenTest::GridRow(const QString& grid, const QString& caption, const QString& text) const
{
    // indexOf gives -1 when no row shows the text, and the first row when several do.
    return int(GridColumn(grid, caption).indexOf(text));
}

QTreeWidgetItem* ScreenTest::Node(const QString& tree, const QString& text) const
{
    // The search is recursive over all levels and needs exactly one match.
    const auto nodes = Control<QTreeWidget>(tree)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (nodes.size() != 1)
        throw std::runtime_error("No single node " + text.toStdString() + " in " + tree.toStdString());
    return nodes.first();
}

void ScreenTest::ClickNode(const QString& tree, const QString& text) const
{
    auto* view = Control<QTreeWidget>(tree);
    QTreeWidgetItem* node = Node(tree, text);
    view->scrollToItem(node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(node).center());
}

// Only questions are listed, in the order they were asked.
QStringList ScreenTest::Questions()
{
    QStringList texts;
    for (const ShownPrompt& shown : prompts().shown()) {
        if (shown.kind == ShownPrompt::Question)
            texts << shown.text;
    }
    return texts;
}

QStringList ScreenTest::PrintedLines()
{
    QWidget* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The last visible top-level window named frm_Report is used when several exist.
        if (window->objectName() == QLatin1String("frm_Report") && window->isVisible())
            viewer = window;
    }
    if (!viewer)
        throw std::runtime_error("The report viewer did not open");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.csv"));
    // The export asks for its file through the prompts, so the path is scripted before the click.
    prompts().answerPath(path);
    auto* exportCsv = Child<QPushButton>(viewer, QStringLiteral("cmd_export_csv"));
    QTest::mouseClick(exportCsv, Qt::LeftButton, {}, exportCsv->rect().center());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The report was not exported");
    // The temporary folder is removed on return, after the file has been read. Lines are split on
    // CRLF and empty ones dropped.
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}  // namespace tovra::test
