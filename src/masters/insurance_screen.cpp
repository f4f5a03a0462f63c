/*
 * Runs the "Insurance Companies" screen: ten one-line boxes described by kTextFields, a notes box
 * and a country drop-down above a grid of the stored companies. Clicking a grid row loads that
 * company and switches to Edit mode. Save inserts a new row, Edit rewrites the loaded row only if
 * it is still stored, and Delete removes the company clicked last unless something refers to it.
 * Each of these ends in reset(), which refills the grid, clears the texts and goes back to Add
 * mode with Save and Edit disabled. The order of kTextFields is also the order of boxes_, of the
 * columns from TextColumns and of the values from typedTexts, so the insert and update binds line
 * up.
 */
#include "masters/insurance_screen.h"

#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/input_rules.h"
#include "data/lookups.h"
#include "data/stored_row.h"
#include "masters/delete_refusal.h"
#include "reports/print_report.h"
#include "ui/fill.h"
#include "ui/leave_check.h"
#include "ui/list_grid.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tovra {
namespace {

/// A one-line text of a company: its box, label, column, list column and key filter.
struct TextField {
    // objectName given to the line edit built for this entry.
    const char* box;
    const char* label;
    // Column of patient_insurances that stores the text; its position in kTextFields sets its
    // place among the insert and update binds.
    const char* column;
    // Alias in kCompanyList that pick() reads back into the box.
    const char* listColumn;
    KeyKind keyKind;
};

// Index of the company name: the only required text, and the only box allowed 100 characters
// instead of 50.
constexpr int kCompanyName = 0;
// The Country row is placed just before this entry, after Zip at index 6, so the form reads ...,
// Zip, Country, Email.
constexpr int kEmail = 7;
// Entries from here on, Name and Mobile, go in the contact frame; the ones before it go in the
// company form.
constexpr int kFirstContactField = 8;
// The constructor and pick() index this with the positions of boxes_, so its ten entries must stay
// in step with kTextCount - 1.
constexpr std::array<TextField, 10> kTextFields{{
    {"txt_CompanyName", "Company Name", "ins_name", "Company", KeyKind::Name},
    {"txt_Phone", "Phone #", "ins_phoneno", "Phone", KeyKind::PhoneNumber},
    {"txt_Fax", "Fax #", "ins_fax", "Fax", KeyKind::PhoneNumber},
    {"txt_Address", "Address", "ins_address", "Address", KeyKind::Any},
    {"txt_City", "City", "ins_city", "City", KeyKind::Name},
    {"txt_State", "State/Province", "ins_state", "State", KeyKind::Name},
    {"txt_Zip", "Zip/Postal Code", "ins_zip", "Zip", KeyKind::Digits},
    {"TXT_Email", "Email", "ins_email", "Email", KeyKind::Any},
    {"txt_Name", "Name", "ins_contact_person", "Contact", KeyKind::Name},
    {"txt_Mobile", "Mobile #", "ins_mobileno", "Mobile", KeyKind::PhoneNumber},
}};
// Enforced by trimming the text in the notes' textChanged handler.
constexpr int kNotesLength = 255;

// The inner join to patient_nationality leaves out any company whose ins_country matches no
// locationid. insid and ins_country get width 0, and pick() still reads them by name.
const GridQuery kCompanyList{
    QStringLiteral("select insid, ins_country, ins_name as \"Company\", ins_phoneno as \"Phone\", "
                   "ins_fax as \"Fax\", ins_address as \"Address\", ins_city as \"City\", "
                   "ins_zip as \"Zip\", ins_state as \"State\", location as \"Country\", "
                   "ins_email as \"Email\", ins_contact_person as \"Contact\", "
                   "ins_mobileno as \"Mobile\", ins_notes as \"Notes\" "
                   "from patient_insurances a, patient_nationality b "
                   "where a.ins_country = b.locationid and insid > %1 order by ins_name")
        .arg(kNoInsuranceCompany),
    {},
    QStringLiteral("No|insid|ins_country|Company|Phone|Fax|Address|City|Zip|State|Country|Email|"
                   "Contact|Mobile|Notes"),
    QStringLiteral("500|0|0|1500|1000|1000|2000|1000|1000|1000|1500|1000|2000|1000|1000"),
    {}};

/// "ins_name = ?, ins_phoneno = ?, ..." or "ins_name, ins_phoneno, ..." for every text.
QString TextColumns(const QString& suffix)
{
    // With suffix " = ?" this builds "ins_name = ?, ..., ins_notes = ?" for the update. With an
    // empty suffix it builds the plain column list for the insert. Either way there are 11
    // entries.
    QStringList columns;
    for (const TextField& field : kTextFields)
        columns << QLatin1String(field.column) + suffix;
    // Notes come last, as in typedTexts.
    columns << QStringLiteral("ins_notes") + suffix;
    return columns.join(QStringLiteral(", "));
}

}  // namespace

InsuranceScreen::InsuranceScreen() : EntryScreen(QStringLiteral("Insurance Companies"))
{
    // Each box gets the key filter of its entry. The length limit is 100 for the company name and
    // 50 for the other texts.
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i] = textBox(QLatin1String(kTextFields[i].box),
                            {.maxLength = i == kCompanyName ? 100 : 50, .keys = kTextFields[i].keyKind});
    // Only the company name drives the button rule, because fieldsComplete looks at nothing else.
    on(boxes_[kCompanyName], &QLineEdit::textChanged, [this] { refreshButtons(); });
    CheckOnLeave(boxes_[kEmail], [](const QString& text) { return CheckText(text, TextRule::Email); },
                 QStringLiteral("Type a valid email id"));

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("txt_Notes"));
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes_->setFixedHeight(70);
    // A paste of 300 characters keeps the first 255. setPlainText fires this handler again, which
    // then finds 255 characters and stops. Moving the cursor to the end keeps typing at the end of
    // the text.
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        if (notes_->toPlainText().size() > kNotesLength) {
            notes_->setPlainText(notes_->toPlainText().left(kNotesLength));
            notes_->moveCursor(QTextCursor::End);
        }
    });

    country_ = dropDown(QStringLiteral("cmb_Country"));

    auto* add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"), &InsuranceScreen::reset);
    auto* modify = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"), &InsuranceScreen::edit);
    auto* save = button(QStringLiteral("cmd_save"), QStringLiteral("Save"), &InsuranceScreen::save);
    auto* del = button(QStringLiteral("cmd_delete"), QStringLiteral("Delete"), &InsuranceScreen::remove);
    auto* print = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &InsuranceScreen::print);
    // Save can be enabled only in Add mode and Edit only in Edit mode. Add, Delete and Print are
    // not governed by the rule.
    setModeButtons({save}, {modify});

    // A click on the empty row of an empty list runs reset().
    grid_ = grid(QStringLiteral("grd_Insurance"), [this](int row) { pick(row); }, [this] { reset(); });
    grid_->setMinimumSize(760, 260);

    auto* company = new QFormLayout;
    for (int i = 0; i < kFirstContactField; ++i) {
        const QString label = QLatin1String(kTextFields[i].label);
        if (i == kCompanyName)
            company->addRow(requiredCaption(label), boxes_[i]);
        else
            company->addRow(label, boxes_[i]);
        if (i == kEmail - 1)
            company->addRow(requiredCaption(QStringLiteral("Country")), country_);
    }
    auto* contactFrame = new QGroupBox(QStringLiteral(" Contact Name"), this);
    auto* contact = new QFormLayout(contactFrame);
    // The contact frame holds Name and Mobile, then the notes.
    for (int i = kFirstContactField; i < int(boxes_.size()); ++i)
        contact->addRow(QLatin1String(kTextFields[i].label), boxes_[i]);
    auto* notesLabel = new QLabel(QStringLiteral("Notes / Plan\n(Max 255 Chars)"), contactFrame);
    contact->addRow(notesLabel, notes_);

    auto* entry = new QHBoxLayout;
    entry->addLayout(company);
    entry->addWidget(contactFrame, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, modify, save, del, print})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout;
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(grid_);
    setScreenLayout(layout);

    // Guarded shows the error box if filling the countries or the grid fails. The drop-down starts
    // with the "Select" entry.
    Guarded([this] {
        FillCombo(country_, kCountriesLookup, {}, QStringLiteral("Select"));
        reset();
    });
}

// The country is checked only when Save or Edit runs checkFields.
bool InsuranceScreen::fieldsComplete() const
{
    return !boxes_[kCompanyName]->text().trimmed().isEmpty();
}

// Leaves editedId_, deleteId_ and the country selection as they are. Disabling the mode buttons
// after clearing is needed because the cleared name boxes already refreshed the buttons.
void InsuranceScreen::reset()
{
    FillGrid(grid_, kCompanyList);
    for (QLineEdit* box : boxes_)
        box->clear();
    notes_->clear();
    disableModeButtons();
    setMode(Mode::Add);
}

void InsuranceScreen::pick(int row)
{
    const qint64 id = grid_->value(row, QStringLiteral("insid")).toLongLong();
    // Rows without a positive key are ignored, so nothing changes on such a click.
    if (id <= 0)
        return;
    // The mode is set before the boxes are filled, so the textChanged refreshes they fire already
    // follow the Edit rule.
    setMode(Mode::Edit);
    editedId_ = id;
    for (size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(grid_->value(row, QLatin1String(kTextFields[i].listColumn)).toString());
    notes_->setPlainText(grid_->value(row, QStringLiteral("Notes")).toString());
    // The country is chosen by the hidden code column, not by the visible Country name.
    SelectComboItem(country_, grid_->value(row, QStringLiteral("ins_country")).toLongLong());
    deleteId_ = id;
    refreshButtons();
}

bool InsuranceScreen::checkFields()
{
    if (boxes_[kCompanyName]->text().trimmed().isEmpty())
        return refuse(boxes_[kCompanyName], QStringLiteral("Type the Insurance Company Name"));
    // A selected code of 0 or below counts as no country chosen.
    if (SelectedCode(country_) <= 0)
        return refuse(country_, QStringLiteral("Select the Country"));
    return true;
}

QVariantList InsuranceScreen::typedTexts() const
{
    // Gives 11 values: the ten boxes in kTextFields order, then the notes.
    QVariantList values;
    for (const QLineEdit* box : boxes_)
        values << box->text().trimmed();
    values << notes_->toPlainText().trimmed();
    return values;
}

void InsuranceScreen::save()
{
    if (!checkFields())
        return;
    // The same date fills both the created and the modified column.
    const QVariant today = DbDate(QDate::currentDate());
    // With kTextCount 11 this gives eleven question marks, one per column from TextColumns.
    QString placeholders = QStringLiteral("?");
    for (int i = 1; i < kTextCount; ++i)
        placeholders += QStringLiteral(", ?");
    // Binds are the 11 texts, the country code and today twice: 14 values for the 14 placeholders.
    // ins_status is always written as 1.
    DbConnection::exec(QStringLiteral("insert into patient_insurances(%1, ins_country, ins_status, "
                                      "ins_date_created, ins_date_modified) values(%2, ?, 1, ?, ?)")
                           .arg(TextColumns(QString()), placeholders),
                       typedTexts() << SelectedCode(country_) << today << today);
    // The form is reset before the message is shown.
    reset();
    prompts().information(QStringLiteral("Stored successfully!!!"));
}

void InsuranceScreen::edit()
{
    if (!checkFields())
        return;
    // Returns false when the row for editedId_ is no longer stored; the update runs only
    // otherwise. Its binds are the 11 texts, the country, today and the id: 14 values for 14
    // placeholders.
    const bool edited = WriteIfStillStored(QStringLiteral("patient_insurances"), QStringLiteral("insid"), editedId_, [&] {
        DbConnection::exec(QStringLiteral("update patient_insurances set %1, ins_country = ?, "
                                          "ins_status = 1, ins_date_modified = ? where insid = ?")
                               .arg(TextColumns(QStringLiteral(" = ?"))),
                           typedTexts() << SelectedCode(country_) << DbDate(QDate::currentDate())
                                        << editedId_);
    });
    // Resetting on both outcomes refreshes the grid, so a row deleted elsewhere disappears from
    // it.
    reset();
    if (!edited)
        return SayDeletedMeanwhile();
    prompts().information(QStringLiteral("Edited successfully!!!"));
}

void InsuranceScreen::remove()
{
    // 0 means no company has been clicked since the last delete.
    if (deleteId_ == 0)
        return;
    // When this returns true, the company is kept.
    if (RefuseDeleteWhileReferenced(QStringLiteral("insurance company"),
                                    QStringLiteral("patient_insurances"), deleteId_))
        return;
    DeleteRecord(deleteId_, QStringLiteral("patient_insurances"), QStringLiteral("insid"));
    // Cleared so a second Delete does nothing until another row is clicked.
    deleteId_ = 0;
    reset();
}

void InsuranceScreen::print()
{
    PrintReport(12);
}

TOVRA_REGISTER_SCREEN(frm_insurance, InsuranceScreen)

}  // namespace tovra
