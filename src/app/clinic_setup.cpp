/*
 * Builds and runs the clinic set-up screen. buildControls creates the detail boxes, the three time
 * boxes, the two numbering frames and the Edit and Save buttons. load then fills them through
 * showSetup from the stored row, or from defaults, while Loading is active, and picks Add or Edit
 * mode. A change in a time box reaches timeChanged, which checks the range and, when appointments
 * exist, asks before a new value is kept. Both buttons call save, which runs checksPass, gathers
 * fromScreen, stores the result and switches to Edit; closingSilenced_ is set only while
 * checksPass clears the closing box.
 */
#include "app/clinic_setup.h"

#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/input_rules.h"
#include "ui/leave_check.h"
#include "ui/prompts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tovra {
namespace {

// Shown by timeChanged only when at least one appointment row exists and the typed time differs
// from the loaded one.
const QString kChangeWarning = QStringLiteral(
    "Changing the appointment time will result in changes to your existing appointments!!! "
    "Do you want to proceed anyway?");
// Used twice: as the range message while typing, which only rejects values outside 1 to 24, and by
// checksPass, which enforces the narrower 6 to 15.
const QString kOpeningRange = QStringLiteral("Clinic Started time should be between 06 & 15 !!!");
// As with kOpeningRange, typing only rejects values outside 1 to 24, while checksPass enforces 11
// to 24.
const QString kClosingRange = QStringLiteral("Clinic Closing time should be between 11 & 24 !!!");

/// The numbering mode of a frame's three options: 1 automatic, 2 with letters, 3 by hand.
int ModeOf(const QRadioButton* automatic, const QRadioButton* letters, const QRadioButton* manual)
{
    // The options are tested in order, and when none is checked the result falls back to
    // automatic.
    if (automatic->isChecked())
        return kAutomaticNumbering;
    if (letters->isChecked())
        return kPrefixedNumbering;
    return manual->isChecked() ? kManualNumbering : kAutomaticNumbering;
}

// Any mode other than prefixed or manual, such as 0, checks "Auto Number". The stored prefix is
// shown only for the prefixed mode, so other modes always start with an empty prefix box.
void ShowMode(int mode, const QString& prefix, QRadioButton* automatic, QRadioButton* letters,
              QRadioButton* manual, QLineEdit* prefixBox)
{
    (mode == kPrefixedNumbering ? letters : mode == kManualNumbering ? manual : automatic)
        ->setChecked(true);
    prefixBox->setText(mode == kPrefixedNumbering ? prefix : QString());
}

/// A frame "Patient File Number" or "Invoice File Number": three options and the prefix box.
/// Choosing "Auto Number" or "Manual" empties the prefix.
QGroupBox* NumberingFrame(const QString& title, QRadioButton* automatic, QRadioButton* letters,
                          QRadioButton* manual, QLineEdit* prefix, QWidget* parent)
{
    auto* frame = new QGroupBox(title, parent);
    // The button group, owned by the frame, keeps the three options exclusive within this frame,
    // apart from the other frame's options.
    auto* group = new QButtonGroup(frame);
    auto* layout = new QGridLayout(frame);
    int row = 0;
    // Options go in rows 0, 1 and 2 of column 0, and the prefix box sits at row 1, column 1,
    // beside "Auto Number with Letters".
    for (QRadioButton* option : {automatic, letters, manual}) {
        // NewOption creates the options without a parent, so reparenting here makes the frame own
        // and delete them.
        option->setParent(frame);
        group->addButton(option);
        layout->addWidget(option, row++, 0);
    }
    prefix->setParent(frame);
    layout->addWidget(prefix, 1, 1);
    // Only "Auto Number" and "Manual" clear the prefix, and only when they become checked. The
    // prefix box is the connection's context, so the connection ends with it.
    for (QRadioButton* clearing : {automatic, manual})
        QObject::connect(clearing, &QRadioButton::toggled, prefix, [prefix](bool chosen) {
            if (chosen)
                prefix->clear();
        });
    return frame;
}

QRadioButton* NewOption(const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

bool AppointmentsExist()
{
    // Reads at most one id; a valid value means at least one appointment exists.
    return DbConnection::scalar(QStringLiteral("select appid from appointments limit 1")).isValid();
}

}  // namespace

ClinicSetupScreen::ClinicSetupScreen(QWidget* parent) : EntryScreen(QStringLiteral("Clinic Data"), parent)
{
    // Controls must exist before load writes into them.
    buildControls();
    load();
}

void ClinicSetupScreen::buildControls()
{
    auto* details = new QGroupBox(QStringLiteral("Clinic Details"), this);
    clinic_ = textBox(QStringLiteral("setup_clinic"));
    phone_ = textBox(QStringLiteral("setup_phone"), {.keys = KeyKind::PhoneNumber});
    fax_ = textBox(QStringLiteral("setup_fax"), {.keys = KeyKind::PhoneNumber});
    address_ = textBox(QStringLiteral("setup_address"), {.maxLength = 200});
    city_ = textBox(QStringLiteral("setup_city"), {.keys = KeyKind::Letters});
    state_ = textBox(QStringLiteral("setup_state"));
    country_ = textBox(QStringLiteral("setup_country"), {.keys = KeyKind::Letters});
    zip_ = textBox(QStringLiteral("setup_zip"), {.keys = KeyKind::Digits});
    email_ = textBox(QStringLiteral("setup_email"));

    auto* grid = new QGridLayout(details);
    // Each label takes `column` and its box the next column, spanning `span` columns. For example,
    // Clinic Name at row 0 spans columns 1 to 3. Required fields get the required-caption label.
    const auto place = [&](int row, int column, const QString& label, bool required,
                           QLineEdit* box, int span = 1) {
        grid->addWidget(required ? requiredCaption(label) : new QLabel(label, details), row, column);
        grid->addWidget(box, row, column + 1, 1, span);
    };
    place(0, 0, QStringLiteral("Clinic Name"), true, clinic_, 3);
    place(1, 0, QStringLiteral("Phone #"), true, phone_);
    place(1, 2, QStringLiteral("Fax #"), false, fax_);
    place(2, 0, QStringLiteral("Address"), false, address_, 3);
    place(3, 0, QStringLiteral("City"), true, city_);
    place(3, 2, QStringLiteral("State/Province"), false, state_);
    place(4, 0, QStringLiteral("Country"), true, country_);
    place(4, 2, QStringLiteral("Zip/Postal Code"), false, zip_);
    place(5, 0, QStringLiteral("Email"), false, email_, 3);

    auto* timings = new QGroupBox(QStringLiteral("Clinic Timings"), this);
    // Time boxes accept at most two digits and select their text on focus, so a typed value
    // replaces the old one.
    const BoxRules time{.maxLength = 2, .keys = KeyKind::Digits, .selectOnFocus = true};
    opening_ = {textBox(QStringLiteral("clinic_start_time"), time), kOpeningRange};
    closing_ = {textBox(QStringLiteral("clinic_end_time"), time), kClosingRange};
    // An empty range message turns off the 1 to 24 check while typing, so consultation is checked
    // only by checksPass.
    consultation_ = {textBox(QStringLiteral("consultation_time"), time), QString()};
    auto* timeRow = new QHBoxLayout(timings);
    const auto placeTime = [&](const QString& label, TimeField& field) {
        field.box->setMaximumWidth(48);
        timeRow->addWidget(requiredCaption(label));
        timeRow->addWidget(field.box);
        timeRow->addSpacing(16);
        // `field` refers to the member opening_, closing_ or consultation_. Every text change,
        // including setText from showSetup and restoreTime, reaches timeChanged, which filters out
        // loading and the silenced closing box.
        connect(field.box, &QLineEdit::textChanged, this, [this, &field] { timeChanged(field); });
    };
    placeTime(QStringLiteral("Start Time"), opening_);
    placeTime(QStringLiteral("Closing Time"), closing_);
    placeTime(QStringLiteral("Consultation time"), consultation_);
    timeRow->addWidget(new QLabel(QStringLiteral("(10,15,20,30 & 60 only)"), timings));
    timeRow->addStretch();

    fileNoAuto_ = NewOption(QStringLiteral("optAutoFileNo"), QStringLiteral("Auto Number"));
    fileNoText_ = NewOption(QStringLiteral("optFileNumberText"), QStringLiteral("Auto Number with Letters"));
    fileNoManual_ = NewOption(QStringLiteral("optManualFileNo"), QStringLiteral("Manual"));
    fileNoPrefix_ = textBox(QStringLiteral("txtFileNumberText"), {.maxLength = 5});
    invoiceNoAuto_ = NewOption(QStringLiteral("optInvoiceNoAuto"), QStringLiteral("Auto Number"));
    invoiceNoText_ = NewOption(QStringLiteral("optInvoiceNoText"), QStringLiteral("Auto Number with Letters"));
    invoiceNoManual_ = NewOption(QStringLiteral("optInvoiceNoManual"), QStringLiteral("Manual"));
    invoiceNoPrefix_ = textBox(QStringLiteral("txtInvoiceNoText"), {.maxLength = 5});
    auto* numbering = new QHBoxLayout;
    numbering->addWidget(NumberingFrame(QStringLiteral("Patient File Number"), fileNoAuto_,
                                        fileNoText_, fileNoManual_, fileNoPrefix_, this));
    numbering->addWidget(NumberingFrame(QStringLiteral("Invoice File Number"), invoiceNoAuto_,
                                        invoiceNoText_, invoiceNoManual_, invoiceNoPrefix_, this));

    // Both buttons run the same save and differ only in the success message.
    modify_ = button(QStringLiteral("cmd_modify"), QStringLiteral("Edit"),
                     [this] { save(QStringLiteral("Edited successfully !!!")); });
    save_ = button(QStringLiteral("cmd_save"), QStringLiteral("Save"),
                   [this] { save(QStringLiteral("Save successfull !!!")); });
    setModeButtons({save_}, {modify_});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(modify_);
    buttons->addWidget(save_);

    auto* layout = new QVBoxLayout;
    layout->addWidget(details);
    layout->addWidget(timings);
    layout->addLayout(numbering);
    layout->addLayout(buttons);
    setScreenLayout(layout);

    // Each rule is checked when focus leaves its box and shows its message when the text fails.
    const auto checkOnLeave = [](QLineEdit* box, TextRule rule, const QString& message) {
        CheckOnLeave(box, [rule](const QString& text) { return CheckText(text, rule); }, message);
    };
    checkOnLeave(clinic_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the Clinic Name"));
    checkOnLeave(address_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the Clinic Address"));
    checkOnLeave(state_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the State/Province"));
    checkOnLeave(email_, TextRule::Email, QStringLiteral("Please type valid Email Address"));
}

void ClinicSetupScreen::load()
{
    {
        // The braces end Loading before refreshButtons. While it lasts, the setText calls in
        // showSetup do not trigger range prompts or appointment questions.
        const Loading loading(*this);
        // Add mode is set first, so the screen stays in Add mode if showSetup does not run to its
        // end.
        setMode(Mode::Add);
        Guarded([this] { showSetup(ReadClinicSetup()); });
    }
    refreshButtons();
}

void ClinicSetupScreen::showSetup(const std::optional<ClinicSetup>& stored)
{
    // Without a row the defaults apply: empty texts, all three times 0 (shown as "0"), and
    // automatic numbering for both.
    const ClinicSetup setup = stored.value_or(ClinicSetup{});
    // The global clinic name is refreshed on every load, not only on save.
    Clinic.ClinicName = setup.clinic;
    clinic_->setText(setup.clinic);
    email_->setText(setup.email);
    phone_->setText(setup.phone);
    state_->setText(setup.state);
    fax_->setText(setup.fax);
    city_->setText(setup.city);
    country_->setText(setup.country);
    address_->setText(setup.address);
    zip_->setText(setup.zip);
    opening_.remembered = setup.clinicStart;
    closing_.remembered = setup.clinicEnd;
    consultation_.remembered = setup.consultation;
    for (const TimeField* field : {&opening_, &closing_, &consultation_})
        field->box->setText(QString::number(field->remembered));
    ShowMode(setup.patientFileNoMode, setup.patientFilePrefix, fileNoAuto_, fileNoText_,
             fileNoManual_, fileNoPrefix_);
    ShowMode(setup.invoiceNoMode, setup.invoicePrefix, invoiceNoAuto_, invoiceNoText_,
             invoiceNoManual_, invoiceNoPrefix_);
    // Edit mode only when a row was read, so the first save inserts and later ones update.
    setMode(stored ? Mode::Edit : Mode::Add);
}

void ClinicSetupScreen::timeChanged(TimeField& field)
{
    // Example: with closing remembered as 20, typing "30" is out of range, so the message is shown
    // and the box is restored to "20". That setText re-enters here, finds 20 equal to remembered
    // and returns, and so does this call at the equality check.
    if (loading() || (&field == &closing_ && closingSilenced_))
        return;
    const int value = field.box->text().toInt();
    // An empty box reads as 0, so clearing an opening or closing box also shows the range message.
    // The value is kept empty because restoreTime does nothing then.
    if (!field.rangeMessage.isEmpty() && (value < 1 || value > 24)) {
        prompts().information(field.rangeMessage);
        restoreTime(field);
    }
    // The text is read again because restoreTime may have just replaced it.
    if (field.box->text().toInt() == field.remembered)
        return;
    Guarded([&] {
        // The question is asked only when appointments exist; declining puts the loaded value
        // back.
        if (AppointmentsExist() && !prompts().question(kChangeWarning))
            restoreTime(field);
    });
}

void ClinicSetupScreen::restoreTime(const TimeField& field)
{
    // A non-empty box gets the loaded value, which re-enters timeChanged and stops at its equality
    // check.
    if (!field.box->text().isEmpty())
        field.box->setText(QString::number(field.remembered));
}

// The first failing check refuses and ends the method. The order matters: with both hour boxes
// empty, 0 <= 0 fails the start-before-closing check, so its message appears instead of the
// blank-time message.
bool ClinicSetupScreen::checksPass()
{
    if (clinic_->text().trimmed().isEmpty())
        return refuse(clinic_, QStringLiteral("Please enter Clinic Name!!!"));
    if (phone_->text().trimmed().isEmpty())
        return refuse(phone_, QStringLiteral("Please enter Clinic Phone Number!!!"));
    if (city_->text().trimmed().isEmpty())
        return refuse(city_, QStringLiteral("Please enter City!!!"));
    if (country_->text().trimmed().isEmpty())
        return refuse(country_, QStringLiteral("Please enter Country!!!"));

    const int opening = opening_.box->text().toInt();
    const int closing = closing_.box->text().toInt();
    const int consultation = consultation_.box->text().toInt();
    if (closing <= opening) {
        refuse(nullptr, QStringLiteral("Clinic start time should be earlier than the closing time"));
        // Clearing the closing box would otherwise reach timeChanged and show the range message
        // again on top of this refusal.
        closingSilenced_ = true;
        closing_.box->clear();
        closingSilenced_ = false;
        return false;
    }
    // This catches an empty opening box with a non-empty closing one, or an empty consultation
    // box. An empty or zero closing time was already refused above.
    if (opening == 0 || closing == 0 || consultation == 0)
        return refuse(opening_.box, QStringLiteral("Clinic Started time or Closing Time or "
                                                   "Consultation Time should NOT be blank!!!"));
    if (opening < 6 || opening > 15)
        return refuse(opening_.box, kOpeningRange);
    if (closing < 11 || closing > 24)
        return refuse(closing_.box, kClosingRange);
    if (!QList<int>{10, 15, 20, 30, 60}.contains(consultation))
        return refuse(consultation_.box,
                      QStringLiteral("Consultation time should be 10, 15, 20, 30 & 60 ONLY!!!"));
    return true;
}

ClinicSetup ClinicSetupScreen::fromScreen() const
{
    ClinicSetup setup;
    setup.clinic = clinic_->text();
    setup.email = email_->text();
    setup.phone = phone_->text();
    setup.state = state_->text();
    setup.fax = fax_->text();
    setup.city = city_->text();
    setup.country = country_->text();
    setup.address = address_->text();
    setup.zip = zip_->text();
    setup.clinicStart = opening_.box->text().toInt();
    setup.clinicEnd = closing_.box->text().toInt();
    setup.consultation = consultation_.box->text().toInt();
    setup.patientFileNoMode = ModeOf(fileNoAuto_, fileNoText_, fileNoManual_);
    setup.patientFilePrefix = fileNoPrefix_->text();
    setup.invoiceNoMode = ModeOf(invoiceNoAuto_, invoiceNoText_, invoiceNoManual_);
    setup.invoicePrefix = invoiceNoPrefix_->text();
    return setup;
}

void ClinicSetupScreen::save(const QString& successMessage)
{
    if (!checksPass())
        return;
    // The globals are updated only after SaveClinicSetup returns, so they never show values whose
    // storage threw.
    const ClinicSetup setup = fromScreen();
    SaveClinicSetup(setup);
    ApplyClinicGlobals(setup);
    // The row exists now: a second Save would otherwise add another one.
    setMode(Mode::Edit);
    refreshButtons();
    // Shown only after the store, the globals and the mode change have all gone through.
    prompts().information(successMessage);
}

TOVRA_REGISTER_SCREEN(setup, ClinicSetupScreen)

}  // namespace tovra
