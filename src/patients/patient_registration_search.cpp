// The search frame of the patient file: the type-to-pick drop-down, the list filter,
// list and file printing, and e-mail.

#include "patients/patient_registration.h"

#include "app/rights.h"
#include "data/input_rules.h"
#include "reports/formula_text.h"
#include "reports/report_request.h"
#include "ui/fill.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"
#include "ui/platform.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>

namespace tovra {
namespace {

constexpr int kPatientFileReport = 18;

/// Reports need the reports right; tells the user when it is missing.
bool MayPrint()
{
    if (HasRight(kRightReports))
        return true;
    prompts().information(QStringLiteral("You are not authorised to open this module"));
    return false;
}

}  // namespace

PatientSearch PatientRegistration::enteredSearch() const
{
    PatientSearch search;
    search.patientId = searchPatientId_;
    search.text = txtSPatient_->text().trimmed();
    search.doctor = SelectedCode(cmbSDoctor_);
    search.insurance = SelectedCode(cmbSInsurance_);
    search.sex = optMale_->isChecked()     ? PatientSearch::Male
                 : optFemale_->isChecked() ? PatientSearch::Female
                                           : PatientSearch::AnySex;
    return search;
}

void PatientRegistration::search()
{
    loadPatientList(PatientListCriteria(enteredSearch()).sqlFilter());
}

void PatientRegistration::pickSearchPatient(int row)
{
    const qint64 id = row >= 0 ? grdSPatient_->value(row, QStringLiteral("patientid")).toLongLong() : 0;
    grdSPatient_->setTextQuietly(
        id > 0 ? grdSPatient_->value(row, QStringLiteral("Name")).toString().trimmed() : QString());
    searchPatientId_ = id > 0 ? id : 0;  // after the text, whose change forgets a pick
    search();
    loadPatient(0);
}

void PatientRegistration::printList()
{
    if (!MayPrint())
        return;
    ReportRequest request;
    request.number = PatientListReportNumber(cmbGroupBy_->currentIndex());
    request.selection = SelectionFormula(PatientListCriteria(enteredSearch()));
    OpenReport(request);
}

void PatientRegistration::printPatient()
{
    if (!MayPrint())
        return;
    if (loadedId_ <= 0) {
        prompts().information(QStringLiteral("Select the Patient"));
        return;
    }
    ReportRequest request;
    request.number = kPatientFileReport;
    request.selection = FormulaField(QStringLiteral("Patient_Details.patientId")) +
                        QStringLiteral(" = ") + QString::number(loadedId_);
    OpenReport(request);
}

void PatientRegistration::email()
{
    const QString address = txtEmail_->text().trimmed();
    if (!CheckText(address, TextRule::Email))
        return;
    // The address is only ever the path of the mailto: address: a "?" typed into it cannot
    // add headers or attachments to the message.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(address);
    platform().openUrl(mail);
}

}  // namespace tovra
