#include "app/clinic_setup.h"

#include "app/clinic_setup_data.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/input_rules.h"
#include "ui/fill.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra {
namespace {

const QString kChangeWarning = QStringLiteral(
    "Changing the appointment time will result in changes to your existing appointments!!! "
    "Do you want to proceed anyway?");
const QString kOpeningRange = QStringLiteral("Clinic Started time should be between 06 & 15 !!!");
const QString kClosingRange = QStringLiteral("Clinic Closing time should be between 11 & 24 !!!");

QLineEdit* NewBox(QWidget* parent, const QString& name, int maxLength,
                  KeyKind keyKind = KeyKind::Any)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    if (keyKind != KeyKind::Any)
        InstallKeyFilter(box, keyKind);
    return box;
}

QLabel* FieldLabel(const QString& text, bool required, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(text.toHtmlEscaped() +
                   (required ? QStringLiteral(" <span style=\"color:red\">*</span>") : QString()));
    return label;
}

/// The numbering mode of a frame's three options: automatic, with letters, by hand.
int ModeOf(const QRadioButton* automatic, const QRadioButton* letters, const QRadioButton* manual)
{
    if (automatic->isChecked())
        return kAutomaticNumbering;
    if (letters->isChecked())
        return kPrefixedNumbering;
    return manual->isChecked() ? kManualNumbering : kAutomaticNumbering;
}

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
    auto* group = new QButtonGroup(frame);
    auto* layout = new QGridLayout(frame);
    int row = 0;
    for (QRadioButton* option : {automatic, letters, manual}) {
        option->setParent(frame);
        group->addButton(option);
        layout->addWidget(option, row++, 0);
    }
    prefix->setParent(frame);
    layout->addWidget(prefix, 1, 1);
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
    return DbConnection::scalar(QStringLiteral("select appid from appointments limit 1")).isValid();
}

}  // namespace

ClinicSetupScreen::ClinicSetupScreen(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Clinic Data"));
    buildControls();
    load();
}

void ClinicSetupScreen::buildControls()
{
    auto* details = new QGroupBox(QStringLiteral("Clinic Details"), this);
    clinic_ = NewBox(details, QStringLiteral("setup_clinic"), 50);
    phone_ = NewBox(details, QStringLiteral("setup_phone"), 50, KeyKind::PhoneNumber);
    fax_ = NewBox(details, QStringLiteral("setup_fax"), 50, KeyKind::PhoneNumber);
    address_ = NewBox(details, QStringLiteral("setup_address"), 200);
    city_ = NewBox(details, QStringLiteral("setup_city"), 50, KeyKind::Letters);
    state_ = NewBox(details, QStringLiteral("setup_state"), 50);
    country_ = NewBox(details, QStringLiteral("setup_country"), 50, KeyKind::Letters);
    zip_ = NewBox(details, QStringLiteral("setup_zip"), 50, KeyKind::Digits);
    email_ = NewBox(details, QStringLiteral("setup_email"), 50);

    auto* grid = new QGridLayout(details);
    const auto place = [&](int row, int column, const QString& label, bool required,
                           QLineEdit* box, int span = 1) {
        grid->addWidget(FieldLabel(label, required, details), row, column);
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
    opening_ = {NewBox(timings, QStringLiteral("clinic_start_time"), 2, KeyKind::Digits), kOpeningRange};
    closing_ = {NewBox(timings, QStringLiteral("clinic_end_time"), 2, KeyKind::Digits), kClosingRange};
    consultation_ = {NewBox(timings, QStringLiteral("consultation_time"), 2, KeyKind::Digits), QString()};
    auto* timeRow = new QHBoxLayout(timings);
    const auto placeTime = [&](const QString& label, TimeField& field) {
        field.box->setMaximumWidth(48);
        SelectAllOnFocus(field.box);
        timeRow->addWidget(FieldLabel(label, true, timings));
        timeRow->addWidget(field.box);
        timeRow->addSpacing(16);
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
    fileNoPrefix_ = NewBox(this, QStringLiteral("txtFileNumberText"), 5);
    invoiceNoAuto_ = NewOption(QStringLiteral("optInvoiceNoAuto"), QStringLiteral("Auto Number"));
    invoiceNoText_ = NewOption(QStringLiteral("optInvoiceNoText"), QStringLiteral("Auto Number with Letters"));
    invoiceNoManual_ = NewOption(QStringLiteral("optInvoiceNoManual"), QStringLiteral("Manual"));
    invoiceNoPrefix_ = NewBox(this, QStringLiteral("txtInvoiceNoText"), 5);
    auto* numbering = new QHBoxLayout;
    numbering->addWidget(NumberingFrame(QStringLiteral("Patient File Number"), fileNoAuto_,
                                        fileNoText_, fileNoManual_, fileNoPrefix_, this));
    numbering->addWidget(NumberingFrame(QStringLiteral("Invoice File Number"), invoiceNoAuto_,
                                        invoiceNoText_, invoiceNoManual_, invoiceNoPrefix_, this));

    modify_ = new QPushButton(QStringLiteral("Edit"), this);
    modify_->setObjectName(QStringLiteral("cmd_modify"));
    save_ = new QPushButton(QStringLiteral("Save"), this);
    save_->setObjectName(QStringLiteral("cmd_save"));
    connect(save_, &QPushButton::clicked, this, [this] { save(QStringLiteral("Save successfull !!!")); });
    connect(modify_, &QPushButton::clicked, this, [this] { save(QStringLiteral("Edited successfully !!!")); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(modify_);
    buttons->addWidget(save_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(timings);
    layout->addLayout(numbering);
    layout->addLayout(buttons);

    leaveRules_ = {
        {clinic_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the Clinic Name")},
        {address_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the Clinic Address")},
        {state_, TextRule::HasLetter, QStringLiteral("Please type at least one character in the State/Province")},
        {email_, TextRule::Email, QStringLiteral("Please type valid Email Address")},
    };
    for (const LeaveRule& rule : leaveRules_)
        rule.box->installEventFilter(this);
}

void ClinicSetupScreen::load()
{
    loading_ = true;
    setRowExists(false);
    Guarded([this] { showSetup(ReadClinicSetup()); });
    loading_ = false;
}

void ClinicSetupScreen::showSetup(const std::optional<ClinicSetup>& stored)
{
    const ClinicSetup setup = stored.value_or(ClinicSetup{});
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
    setRowExists(stored.has_value());
}

void ClinicSetupScreen::setRowExists(bool exists)
{
    save_->setEnabled(!exists);
    modify_->setEnabled(exists);
}

void ClinicSetupScreen::timeChanged(TimeField& field)
{
    if (loading_ || (&field == &closing_ && closingSilenced_))
        return;
    const int value = field.box->text().toInt();
    if (!field.rangeMessage.isEmpty() && (value < 1 || value > 24)) {
        prompts().information(field.rangeMessage);
        restoreTime(field);
    }
    if (field.box->text().toInt() == field.remembered)
        return;
    Guarded([&] {
        if (AppointmentsExist() && !prompts().question(kChangeWarning))
            restoreTime(field);
    });
}

void ClinicSetupScreen::restoreTime(const TimeField& field)
{
    if (!field.box->text().isEmpty())
        field.box->setText(QString::number(field.remembered));
}

bool ClinicSetupScreen::checksPass()
{
    const auto refuse = [](const QString& message, QLineEdit* focus) {
        prompts().information(message);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (clinic_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter Clinic Name!!!"), clinic_);
    if (phone_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter Clinic Phone Number!!!"), phone_);
    if (city_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter City!!!"), city_);
    if (country_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter Country!!!"), country_);

    const int opening = opening_.box->text().toInt();
    const int closing = closing_.box->text().toInt();
    const int consultation = consultation_.box->text().toInt();
    if (closing <= opening) {
        refuse(QStringLiteral("Clinic start time should be earlier than the closing time"), nullptr);
        closingSilenced_ = true;
        closing_.box->clear();
        closingSilenced_ = false;
        return false;
    }
    if (opening == 0 || closing == 0 || consultation == 0)
        return refuse(QStringLiteral("Clinic Started time or Closing Time or Consultation Time "
                                     "should NOT be blank!!!"),
                      opening_.box);
    if (opening < 6 || opening > 15)
        return refuse(kOpeningRange, opening_.box);
    if (closing < 11 || closing > 24)
        return refuse(kClosingRange, closing_.box);
    if (!QList<int>{10, 15, 20, 30, 60}.contains(consultation))
        return refuse(QStringLiteral("Consultation time should be 10, 15, 20, 30 & 60 ONLY!!!"),
                      consultation_.box);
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
    Guarded([&] {
        const ClinicSetup setup = fromScreen();
        SaveClinicSetup(setup);
        ApplyClinicGlobals(setup);
        // The row exists now: a second Save would otherwise add another one.
        setRowExists(true);
        prompts().information(successMessage);
    });
}

bool ClinicSetupScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool leftByUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        for (const LeaveRule& rule : leaveRules_) {
            if (leftByUser && rule.box == watched && !CheckText(rule.box->text(), rule.rule)) {
                prompts().information(rule.message);
                // The focus moves on after this event; take it back once it has.
                QTimer::singleShot(0, rule.box, [box = rule.box] { box->setFocus(); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

TOVRA_REGISTER_SCREEN(setup, ClinicSetupScreen)

}  // namespace tovra
