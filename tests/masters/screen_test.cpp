/*
 * Implements the ScreenTest helpers that drive one opened screen through its named child controls,
 * read back what those controls show, and seed database rows. Open must run first, because every
 * control lookup goes through Get, which searches the widget Open stored in screen_. Type, Click
 * and the row and node clicks send real key and mouse events, so validators, key filters and the
 * screen's slots react as they would to a user, while Pick and Tick set state directly.
 * PrintedLines runs after a Print: it answers the save prompt ahead of time and reads the exported
 * CSV back. The Add helpers insert rows with fixed status values, and most return the new row's
 * id.
 */
#include "screen_test.h"

#include "app/screen_registry.h"
#include "data/db_connection.h"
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

void ScreenTest::Open(const QString& screenName)
{
    screen_ = CreateScreen(screenName);
    // A null screen fails the test, with the requested name in the message.
    ASSERT_NE(screen_, nullptr) << screenName.toStdString();
    screen_->show();
    // Waits until the window is actually exposed, so later clicks land on a shown widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen_));
}

void ScreenTest::Type(const QString& box, const QString& text)
{
    auto* edit = Get<QLineEdit>(box);
    // Selecting everything first makes the typed keys replace the old text instead of appending to
    // it.
    edit->selectAll();
    // With nothing to type, Delete removes the selection, so the box ends up empty.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : text) {
        // ASCII characters are clicked as ordinary keys, so a validator or key filter can drop
        // them; for example, the price box turns 1a2,5.5x into 125.5.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else  // a key of a national keyboard: no key code, only its text
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ScreenTest::Leave(const QString& box)
{
    // Sends the focus-out event straight to the box without moving focus elsewhere, so only the
    // box's own leaving handling runs.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Get(box), &leaving);
}

void ScreenTest::Click(const QString& button)
{
    auto* clicked = Get<QAbstractButton>(button);
    // A real mouse click at the centre of the button, so a disabled button does not fire, just as
    // for a user.
    QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
}

bool ScreenTest::Enabled(const QString& control) const
{
    return Get(control)->isEnabled();
}

void ScreenTest::Pick(const QString& combo, const QString& text)
{
    auto* box = Get<QComboBox>(combo);
    // Exact, case-sensitive match on the shown text.
    const int index = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in " << combo.toStdString();
    // setCurrentIndex emits currentIndexChanged only when the index actually changes, and it never
    // emits activated, so handlers bound to activated do not run.
    box->setCurrentIndex(index);
}

QString ScreenTest::Picked(const QString& combo) const
{
    return Get<QComboBox>(combo)->currentText();
}

void ScreenTest::Tick(const QString& list, const QString& text, bool ticked)
{
    const auto items = Get<QListWidget>(list)->findItems(text, Qt::MatchExactly);
    // Exactly one matching entry is required: a duplicate fails the test just as a missing entry
    // does.
    ASSERT_EQ(items.size(), 1) << "no entry " << text.toStdString() << " in " << list.toStdString();
    items.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList ScreenTest::Ticked(const QString& list) const
{
    auto* box = Get<QListWidget>(list);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        // Collects the texts of the checked entries in list order; the result is empty when none
        // is checked.
        if (box->item(i)->checkState() == Qt::Checked)
            texts << box->item(i)->text();
    }
    return texts;
}

void ScreenTest::ClickRow(const QString& grid, int row)
{
    auto* list = Get<ListGrid>(grid);
    // The first visible column is used, since a hidden column has no place on screen to click.
    int column = 0;
    while (list->isColumnHidden(column))
        ++column;
    const QModelIndex index = list->model()->index(row, column);
    // Scrolling first gives the row a visible rectangle, so the click lands inside the viewport.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

QStringList ScreenTest::GridColumn(const QString& grid, const QString& caption) const
{
    auto* list = Get<ListGrid>(grid);
    QAbstractItemModel* model = list->model();
    int column = -1;
    // The first column whose header caption equals caption wins, and the loop stops as soon as it
    // is found.
    for (int c = 0; c < model->columnCount() && column < 0; ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == caption)
            column = c;
    }
    if (column < 0)
        throw std::runtime_error("No grid column " + caption.toStdString());
    QStringList texts;
    // Rows are read up to the grid's recordCount(), not the model's rowCount().
    for (int row = 0; row < list->recordCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

int ScreenTest::GridRow(const QString& grid, const QString& caption, const QString& text) const
{
    // indexOf gives -1 when no row shows the text, and the first matching row when several do.
    return int(GridColumn(grid, caption).indexOf(text));
}

QTreeWidgetItem* ScreenTest::Node(const QString& tree, const QString& text) const
{
    // MatchRecursive searches child nodes at every depth, not only the top-level ones.
    const auto nodes = Get<QTreeWidget>(tree)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Zero matches and several matches both throw, so a node's text must be unique in the tree.
    if (nodes.size() != 1)
        throw std::runtime_error("No single node " + text.toStdString() + " in " + tree.toStdString());
    return nodes.first();
}

void ScreenTest::ClickNode(const QString& tree, const QString& text)
{
    auto* view = Get<QTreeWidget>(tree);
    QTreeWidgetItem* node = Node(tree, text);
    // As in ClickRow, scrolling first puts the node's rectangle inside the viewport before the
    // click.
    view->scrollToItem(node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(node).center());
}

QStringList ScreenTest::Questions()
{
    QStringList texts;
    // Keeps only questions, in the order they were shown; plain messages are left out.
    for (const ShownPrompt& shown : prompts().shown()) {
        if (shown.kind == ShownPrompt::Question)
            texts << shown.text;
    }
    return texts;
}

QStringList ScreenTest::PrintedLines()
{
    QWidget* viewer = nullptr;
    // If several visible viewers are open, the last one in the top-level list is used.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frm_Report") && window->isVisible())
            viewer = window;
    }
    if (!viewer)
        throw std::runtime_error("The report viewer did not open");
    // The folder and the exported file are removed when this function returns, after the file has
    // been read.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.csv"));
    // The path is queued before the click, so the export's save prompt is answered with it and
    // does not wait for a user.
    prompts().answerPath(path);
    auto* exportCsv = Child<QPushButton>(viewer, QStringLiteral("cmd_export_csv"));
    QTest::mouseClick(exportCsv, Qt::LeftButton, {}, exportCsv->rect().center());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The report was not exported");
    // Rows end with CR LF; SkipEmptyParts drops the empty piece after the last line break.
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

qint64 ScreenTest::AddSpeciality(const QString& name)
{
    DbConnection::exec(QStringLiteral("insert into departments(dept_name) values(?)"), {name});
    // The new id is read back as the largest deptid, which is the new row's id only while ids grow
    // with each insert.
    return Scalar(QStringLiteral("select max(deptid) from departments")).toLongLong();
}

qint64 ScreenTest::AddTreatment(const QString& name, qint64 speciality, qint64 priceCents)
{
    // The price is stored in cents, so 9000 shows as 90.00; every row gets treat_status 1.
    DbConnection::exec(QStringLiteral("insert into treatments(treat_name, treat_price, treat_parentId, "
                                      "treat_status) values(?, ?, ?, 1)"),
                       {name, priceCents, speciality});
    return Scalar(QStringLiteral("select max(treatId) from treatments")).toLongLong();
}

qint64 ScreenTest::AddCompany(const QString& name)
{
    // Country 1 is a country of the delivered list (its locationid equals its countryid).
    DbConnection::exec(QStringLiteral("insert into patient_insurances(ins_name, ins_country, ins_status) "
                                      "values(?, 1, 1)"),
                       {name});
    return Scalar(QStringLiteral("select max(insid) from patient_insurances")).toLongLong();
}

void ScreenTest::AddPrice(qint64 treatment, qint64 company, qint64 priceCents)
{
    DbConnection::exec(QStringLiteral("insert into ins_price(treat_code, ins_compid, price, ins_status) "
                                      "values(?, ?, ?, 1)"),
                       {treatment, company, priceCents});
}

qint64 ScreenTest::AddEmployee(const QString& first, const QString& last, int designation,
                               qint64 speciality, int place)
{
    // emp_title is always 5 and emp_degree is empty; place is stored in emp_rights, which Place
    // reads back.
    DbConnection::exec(QStringLiteral("insert into employees(emp_title, emp_firstname, emp_lastname, "
                                      "emp_designation, emp_dept, emp_degree, emp_rights, emp_status) "
                                      "values(5, ?, ?, ?, ?, '', ?, 1)"),
                       {first, last, designation, speciality, place});
    return Scalar(QStringLiteral("select max(empId) from employees")).toLongLong();
}

qint64 ScreenTest::AddCategory(const QString& name, qint64 parent, qint64 id)
{
    // A positive id is inserted as given and returned unchanged; 0 or below lets the database
    // choose the id.
    if (id > 0) {
        DbConnection::exec(QStringLiteral("insert into expense_category(exp_catid, exp_name, exp_parentid, "
                                          "exp_status) values(?, ?, ?, 1)"),
                           {id, name, parent});
        return id;
    }
    DbConnection::exec(QStringLiteral("insert into expense_category(exp_name, exp_parentid, exp_status) "
                                      "values(?, ?, 1)"),
                       {name, parent});
    return Scalar(QStringLiteral("select max(exp_catid) from expense_category")).toLongLong();
}

QVariant ScreenTest::Place(qint64 employee)
{
    // Returns the emp_rights value that AddEmployee's place argument stored.
    return Scalar(QStringLiteral("select emp_rights from employees where empId = ?"), {employee});
}

}  // namespace tovra::test
