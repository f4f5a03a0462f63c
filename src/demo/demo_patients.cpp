/*
 * Creates the demo clinic's patients. registerNew draws one patient's whole file from the name and
 * address lists and the clinic's codes, queues a patient_details row and that patient's disease
 * rows, and keeps the patient in memory by doctor. returning then picks among the patients kept so
 * far. finish raises the id counter past the ids handed out. Every draw comes from the shared
 * DemoRandom in a fixed order, so the same seed builds the same clinic.
 */
#include "demo/demo_patients.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/keys.h"
#include "data/search_text.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_people.h"
#include "demo/demo_random.h"
#include "patients/patient_ids.h"

#include <QSqlQuery>

#include <algorithm>

namespace tovra::demo {
namespace {

constexpr int kMale = 1;
constexpr int kFemale = 2;
constexpr int kActive = 1;
constexpr int kInsuredPercent = 55;
constexpr int kOwnDoctorPercent = 80;
constexpr const char* kState = "Victoria";

// Appends count random decimal digits to the start text; "04" with 8 digits gives a ten-digit
// mobile number.
QByteArray Digits(DemoRandom& random, const char* start, int count)
{
    QByteArray digits(start);
    for (int i = 0; i < count; ++i)
        digits.append(char('0' + random.below(10)));
    return digits;
}

QByteArray StreetAddress(DemoRandom& random, int highestNumber)
{
    const qint64 number = random.between(1, highestNumber);
    return QByteArray::number(number) + ' ' + random.pick(StreetNames());
}

/// A member number that no other member of the company has: the patient id spread over
/// eight digits by a multiplication that maps 0 to 99,999,999 one to one.
QByteArray MemberNumber(const char* prefix, qint64 patientId)
{
    return prefix + QByteArray::number((patientId * 48271) % 100000000).rightJustified(8, '0');
}

QByteArray EmailName(const char* name)
{
    QByteArray letters;
    for (const char* c = name; *c; ++c) {
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))
            letters.append(char(*c | 0x20));
    }
    return letters;
}

// Patients of a children's speciality are always aged 0 to 15. For the Anyone kind, 12 percent are
// children. Everyone else falls into one of four adult bands chosen by weight and gets a uniform
// age inside it, so the second band gives 31 to 50.
int PatientAge(Patients kind, DemoRandom& random)
{
    if (kind == Patients::Children || (kind == Patients::Anyone && random.percent(12)))
        return int(random.between(0, 15));
    constexpr int kBandWeights[] = {25, 35, 28, 12};
    constexpr int kBandStarts[] = {16, 31, 51, 71};
    constexpr int kBandEnds[] = {30, 50, 70, 94};
    const int band = random.weighted(kBandWeights);
    return int(random.between(kBandStarts[band], kBandEnds[band]));
}

/// How many diseases are marked in a new patient's file.
int DiseaseCount(int age, DemoRandom& random)
{
    // The chance of no disease falls with age: a 40-year-old passes 65 to percent() and, when that
    // draw fails, gets one or two diseases, while anyone 50 or over gets up to three.
    const int nonePercent = age < 16 ? 88 : age < 50 ? 65 : 40;
    if (random.percent(nonePercent))
        return 0;
    return int(random.between(1, age < 50 ? 2 : 3));
}

// The defaults are empty texts, so a patient without a job still passes empty employer values to
// details_.add.
struct Employment {
    const char* employer = "";
    const char* occupation = "";
    QByteArray phone = "";
    QByteArray address = "";
    Suburb suburb{"", ""};
};

Employment RandomEmployment(DemoRandom& random)
{
    Employment job;
    job.employer = random.pick(Employers());
    job.occupation = random.pick(Occupations());
    job.phone = Digits(random, "03", 8);
    job.address = StreetAddress(random, 400);
    job.suburb = random.pick(Suburbs());
    return job;
}

qint64 Title(const DemoCodes& codes, bool female, int age, DemoRandom& random)
{
    // Children return before the Dr draw, so how many draws a title uses depends on age.
    if (age < 16)
        return female ? codes.titleMiss : codes.titleMaster;
    if (random.percent(4))
        return codes.titleDr;
    if (!female)
        return codes.titleMr;
    return random.percent(50) ? codes.titleMrs : codes.titleMs;
}

}  // namespace

// Sizing byDoctor_ to the doctor count lets every doctor index from the clinic be used directly.
// Building fileNumbers_ may throw DbError when the set-up cannot number files.
PatientRegister::PatientRegister(const DemoClinic& clinic, const DemoCalendar& calendar,
                                 DemoRandom& random)
    : clinic_(clinic),
      calendar_(calendar),
      random_(random),
      details_("patient_details", {"patientid",
                                   "patient_firstname",
                                   "patient_lastname",
                                   "patient_regno",
                                   "patient_doctor",
                                   "patient_insurance",
                                   "patient_dob",
                                   "patient_nationality",
                                   "patient_mobileno",
                                   "patient_phoneno",
                                   "patient_fax",
                                   "patient_email",
                                   "patient_address",
                                   "patient_zip",
                                   "patient_city",
                                   "patient_sex",
                                   "patient_country",
                                   "patient_comments",
                                   "patient_title",
                                   "patient_insurance_no",
                                   "patient_state",
                                   "patient_reference",
                                   "patient_employer",
                                   "patient_emp_occupation",
                                   "patient_emp_phone",
                                   "patient_emp_address",
                                   "patient_emp_zip",
                                   "patient_emp_city",
                                   "patient_image",
                                   "patient_status",
                                   "patient_date_created",
                                   "patient_date_modified",
                                   "patient_search"}),
      diseases_("patient_diseases", {"patient_diseaseid", "patientid", "diseaseid"}),
      fileNumbers_(DocumentNumbers::PatientFiles()),
      nextId_(NewPatientId()),
      nextDiseaseRowId_(
          NextId(QStringLiteral("patient_diseases"), QStringLiteral("patient_diseaseid"))),
      byDoctor_(clinic.doctors.size())
{
}

DemoPatient PatientRegister::registerNew(int doctor, int day)
{
    // Every draw has a statement of its own: the order in which a call's arguments are
    // worked out differs between compilers, and the clinic must not.
    const DemoCodes& codes = clinic_.codes;
    const qint64 id = nextId_++;
    const Patients kind = Specialities()[clinic_.doctors[doctor].speciality].patients;
    // A Women speciality makes every patient female without using a draw; otherwise 52 percent are
    // female.
    const bool female = kind == Patients::Women || random_.percent(52);
    const int age = PatientAge(kind, random_);
    // An age of 30 puts the birthday 30 years and a random 0 to 364 days before the registration
    // day, so the age reached on that day is 30.
    const QDate birthday = calendar_.date(day).addYears(-age).addDays(-random_.below(365));
    const qint64 title = Title(codes, female, age, random_);
    const char* firstName = random_.pick(female ? FemaleFirstNames() : MaleFirstNames());
    const char* lastName = random_.pick(LastNames());

    qint64 insid = kNoInsuranceCompany;
    QByteArray memberNumber("");
    if (random_.percent(kInsuredPercent)) {
        const DemoInsurer& insurer = random_.pick(std::span<const DemoInsurer>(clinic_.insurers));
        insid = insurer.insid;
        // The member number is derived from the new patient id, so it differs between patients of
        // the same company.
        memberNumber = MemberNumber(Insurers()[insurer.catalogueIndex].memberPrefix, id);
    }
    const qint64 nationality = random_.percent(82)
                                   ? codes.ownCountry
                                   : random_.pick(std::span<const qint64>(codes.otherCountries));
    // A patient living abroad lives in their nationality's country, which is the own country again
    // when the nationality was own.
    const qint64 country = random_.percent(97) ? codes.ownCountry : nationality;
    const qint64 reference =
        random_.percent(20) ? 0 : random_.pick(std::span<const qint64>(codes.references));

    const QByteArray mobile = Digits(random_, "04", 8);
    const QByteArray phone = random_.percent(30) ? Digits(random_, "03", 8) : QByteArray("");
    QByteArray email("");
    if (age >= 16 && random_.percent(45)) {
        email = EmailName(firstName) + '.' + EmailName(lastName);
        if (random_.percent(40))
            email += QByteArray::number(random_.between(1, 99));
        email += random_.percent(70) ? "@example.com" : "@example.net";
    }
    // A quarter of patients get the first suburb outright, and the rest pick from all suburbs, the
    // first among them, so the first suburb is the most common home.
    const Suburb& home = random_.percent(25) ? Suburbs().front() : random_.pick(Suburbs());
    const QByteArray address = StreetAddress(random_, 250);

    const int diseaseCount = DiseaseCount(age, random_);
    // A medication is only drawn for a patient with at least one disease, and it goes into the
    // patient_comments column.
    const char* medication =
        diseaseCount > 0 && random_.percent(70) ? random_.pick(Medications()) : "";

    Employment job;
    if (age >= 18 && age <= 66 && random_.percent(55))
        job = RandomEmployment(random_);

    // The file number is taken only after every draw, so the numbers run in registration order.
    const QByteArray fileNumber = fileNumbers_.take();
    const QString search = PatientSearchText(QString::fromUtf8(firstName), QString::fromUtf8(lastName),
                                             QString::fromUtf8(mobile), QString::fromUtf8(fileNumber));
    // The values follow the column order given to details_ in the constructor. Fax and image are
    // empty, and the created and modified dates are both the registration day.
    details_.add(id, firstName, lastName, fileNumber, clinic_.doctors[doctor].empId, insid,
                 birthday.toString(Qt::ISODate), nationality, mobile, phone, "", email, address,
                 home.postcode, home.name, female ? kFemale : kMale, country, medication, title,
                 memberNumber, kState, reference, job.employer, job.occupation, job.phone,
                 job.address, job.suburb.postcode, job.suburb.name, "", kActive,
                 calendar_.text(day), calendar_.text(day), search);
    writeDiseases(id, diseaseCount);

    const DemoPatient patient{id, insid, doctor, day};
    // The index is the size before push_back, which is the new patient's place in patients_.
    byDoctor_[doctor].push_back(qint64(patients_.size()));
    patients_.push_back(patient);
    return patient;
}

void PatientRegister::writeDiseases(qint64 patientId, int count)
{
    // A patient with no disease still gets one row, with disease id 0.
    if (count == 0) {
        diseases_.add(nextDiseaseRowId_++, patientId, 0);
        return;
    }
    const std::vector<qint64>& diseases = clinic_.codes.diseases;
    std::vector<qint64> chosen;
    // Repeated picks are dropped until count distinct diseases are found, so count must not exceed
    // the number of disease codes or the loop never ends.
    while (int(chosen.size()) < count) {
        const qint64 disease = random_.pick(std::span<const qint64>(diseases));
        if (std::find(chosen.begin(), chosen.end(), disease) == chosen.end())
            chosen.push_back(disease);
    }
    for (qint64 disease : chosen)
        diseases_.add(nextDiseaseRowId_++, patientId, disease);
}

std::optional<DemoPatient> PatientRegister::returning(int doctor)
{
    const Patients kind = Specialities()[clinic_.doctors[doctor].speciality].patients;
    const std::vector<qint64>& own = byDoctor_[doctor];
    // Only the Anyone kind may send a doctor another doctor's patient. That happens when the 80
    // percent own-doctor draw fails, or when the doctor has no patients yet.
    const bool anyPatient = kind == Patients::Anyone && !random_.percent(kOwnDoctorPercent);
    if (!own.empty() && !anyPatient)
        return patients_[size_t(random_.pick(std::span<const qint64>(own)))];
    // Other kinds with no own patients return nullopt, as does any doctor before the first patient
    // is registered.
    if (kind == Patients::Anyone && !patients_.empty())
        return patients_[size_t(random_.below(qint64(patients_.size())))];
    return std::nullopt;
}

void PatientRegister::finish()
{
    // nextId_ - 1 is the last id handed out. The where clause only ever raises the counter, so a
    // run that registers nobody leaves it alone.
    DbConnection::exec(QStringLiteral("update id_counters set counter_last_id = ? "
                                      "where counter_table = ? and counter_last_id < ?"),
                       {nextId_ - 1, QStringLiteral("patient_details"), nextId_ - 1});
}

}  // namespace tovra::demo
