// Report 18, "PATIENT FILE": each selected patient's file as lines of item and detail,
// under a heading with the patient's name and file number; each file counts as one record.

#include "data/formats.h"
#include "reports/report_catalogue.h"

#include <QStringList>

namespace tovra {
namespace {

// One line of the file: its caption, the SQL expression read as its key, and whether the value is
// a stored date that goes through FormatStoredDate.
struct FileItem {
    const char* caption;
    const char* expression;
    bool isDate = false;
};

// The order of these items is both the order of the printed lines and the order of the keys.
// ArrangeAsFile reads key i for item i, and the disease name is appended after the last item, so
// it is keys.back().
const std::vector<FileItem> kItems = {
    {"File #", "p.patient_regno"},
    {"Title", "t.title"},
    {"First Name", "p.patient_firstname"},
    {"Last Name", "p.patient_lastname"},
    {"Sex", "case p.patient_sex when 1 then 'Male' when 2 then 'Female' end"},
    {"Date of Birth", "p.patient_dob", true},
    {"Nationality", "n.location"},
    {"Doctor", "e.emp_firstname || ' ' || e.emp_lastname"},
    {"Insurance Company", "i.ins_name"},
    {"Insurance #", "p.patient_insurance_no"},
    {"Mobile #", "p.patient_mobileno"},
    {"Phone #", "p.patient_phoneno"},
    {"Fax #", "p.patient_fax"},
    {"Email", "p.patient_email"},
    {"Address", "p.patient_address"},
    {"City", "p.patient_city"},
    {"State/Province", "p.patient_state"},
    {"Zip/Postal Code", "p.patient_zip"},
    {"Country", "c.location"},
    {"Medication Using", "p.patient_comments"},
    {"Employer Name", "p.patient_employer"},
    {"Occupation", "p.patient_emp_occupation"},
    {"Employer's Phone #", "p.patient_emp_phone"},
    {"Employer's Address", "p.patient_emp_address"},
    {"Employer's Zip/Postal Code", "p.patient_emp_zip"},
    {"Employer's City", "p.patient_emp_city"},
};
// Caption of the line that follows the items of kItems, which lists the patient's diseases.
const QString kDiseaseCaption = QStringLiteral("Disease");

// A non-date value is printed with toString, so a null value prints as an empty detail.
QString ItemText(const FileItem& item, const QVariant& value)
{
    return item.isDate ? FormatStoredDate(value) : value.toString();
}

/// The query gives one row per disease row of a patient, with the file's items as keys
/// and the disease name last; each patient becomes one line per item, the diseases joined.
void ArrangeAsFile(std::vector<ReportRow>& rows)
{
    std::vector<ReportRow> lines;
    // The left join with patient_diseases gives a patient one row per disease row. The inner loop
    // takes that run and keeps the distinct non-empty names in pd.patient_diseaseid order; for
    // example, the names Flu, null, Flu and Asthma become "Flu, Asthma".
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        QStringList diseases;
        for (; end < rows.size() && rows[end].groupKey == rows[first].groupKey; ++end) {
            const QString disease = rows[end].keys.back().toString();
            if (!disease.isEmpty() && !diseases.contains(disease))
                diseases << disease;
        }
        // The item keys are read from the first row of the run; the other rows only add their
        // disease name.
        const ReportRow& patient = rows[first];
        bool firstLine = true;
        const auto addLine = [&](const QString& caption, const QString& detail) {
            // Each line carries the patient's groupLabel as its heading, and firstLine is true
            // only on the patient's first line.
            lines.push_back({{caption, detail}, {}, patient.groupKey, patient.groupLabel, 0, firstLine, {}});
            firstLine = false;
        };
        // The 26 items plus the Disease line make 27 lines per patient. A patient with no disease
        // row still gets the Disease line, left empty.
        for (std::size_t i = 0; i < kItems.size(); ++i)
            addLine(QString::fromLatin1(kItems[i].caption), ItemText(kItems[i], patient.keys[i]));
        addLine(kDiseaseCaption, diseases.join(QStringLiteral(", ")));
        first = end;
    }
    rows = std::move(lines);
}

ReportDefinition PatientFileReport()
{
    ReportDefinition report;
    report.sources = {
        {"patient_details", "patient_details", "p"},
        {"patient_diseases", "patient_diseases", "pd"},
        {"diseases", "diseases", "d"},
        {"patient_nationality", "patient_nationality", "n"},
        {"patient_nationality_1", "patient_nationality", "c"},
        {"patient_insurances", "patient_insurances", "i"},
        {"titles", "titles", "t"},
        {"employees", "employees", "e"},
    };
    // Nationality and country both read patient_nationality, under aliases n and c. The left joins
    // keep a patient whose looked-up rows are missing.
    report.from = "patient_details p"
                  " left join patient_diseases pd on pd.patientid = p.patientid"
                  " left join diseases d on d.diseaseid = pd.diseaseid"
                  " left join patient_nationality n on n.locationid = p.patient_nationality"
                  " left join patient_nationality c on c.locationid = p.patient_country"
                  " left join patient_insurances i on i.insid = p.patient_insurance"
                  " left join titles t on t.titleid = p.patient_title"
                  " left join employees e on e.empId = p.patient_doctor";
    // patientid follows the names so that two patients with the same name form separate runs.
    // pd.patient_diseaseid fixes the order of each patient's diseases.
    report.orderBy = "p.patient_firstname, p.patient_lastname, p.patientid, pd.patient_diseaseid";
    // With first name A, last name B and file number 12, the label is "A B (File # 12)". A null
    // file number makes the whole parenthesis null, so coalesce drops it.
    report.grouping = ReportGrouping{
        "Patient", "p.patientid",
        "coalesce(p.patient_firstname, '') || ' ' || coalesce(p.patient_lastname, '') || "
        "coalesce(' (File # ' || p.patient_regno || ')', '')"};
    // The keys are added in kItems order, with the disease name last, as ArrangeAsFile expects.
    for (const FileItem& item : kItems)
        report.keyExpressions << QString::fromLatin1(item.expression);
    report.keyExpressions << QStringLiteral("d.disease_name");
    // Both columns are filled by ArrangeAsFile from the keys.
    report.columns = {
        {"Item", "null", ColumnFormat::Text, 1},
        {"Detail", "null", ColumnFormat::Text, 3},
    };
    report.numbered = false;
    report.arrange = ArrangeAsFile;
    return report;
}

}  // namespace
}  // namespace tovra

// Registers the builder under report number 18.
TOVRA_REGISTER_REPORT(18, tovra::PatientFileReport)
