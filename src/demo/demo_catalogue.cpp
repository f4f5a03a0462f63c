/*
 * Holds the fixed reference data the demo clinic is generated from: treatments and visit notes per
 * speciality, doctors, staff, insurers, diseases and expense categories. Each table is a constexpr
 * array in an unnamed namespace, reached only through the span accessors at the end. Specialities
 * tie a treatment list and a visit-note list to a group of patients, and the doctor and category
 * rows refer to other entries by position.
 */
#include "demo/demo_catalogue.h"

namespace tovra::demo {
namespace {

// Eight general practice treatments, each a name and a whole number.
constexpr CatalogueTreatment kGeneralPractice[] = {
    {"Standard Consultation", 80},
    {"Long Consultation", 130},
    {"Vaccination", 45},
    {"Blood Test", 60},
    {"ECG", 90},
    {"Wound Dressing", 40},
    {"Annual Health Check", 150},
    {"Medical Certificate", 30},
};

// Each visit note holds six texts in a fixed order: complaint, examinations, findings, what was
// done, medication and diagnosis, with "None" where nothing was prescribed; five notes here.
constexpr VisitNote kGeneralPracticeVisits[] = {
    {"Sore throat, fever and cough for three days", "Temperature, throat swab",
     "Temperature 38.2 C, swab negative for strep", "Rest and fluids advised",
     "Paracetamol 500 mg every 6 hours as needed", "Viral upper respiratory tract infection"},
    {"Routine blood pressure review", "Blood pressure, pulse", "BP 138/86, pulse 72 regular",
     "Lifestyle advice, low-salt diet", "Continue amlodipine 5 mg daily",
     "Essential hypertension, controlled"},
    {"Tiredness and increased thirst", "Fasting blood glucose, HbA1c",
     "Glucose 7.9 mmol/L, HbA1c 7.1%", "Diet and exercise plan discussed",
     "Metformin 500 mg twice daily", "Type 2 diabetes mellitus"},
    {"Lower back pain after lifting", "Physical examination",
     "Paraspinal tenderness, no neurological signs", "Heat packs and stretching exercises",
     "Ibuprofen 400 mg three times daily for 5 days", "Mechanical low back pain"},
    {"Annual check-up, no complaints", "Full blood count, lipid profile",
     "Cholesterol 5.8 mmol/L, other results normal", "Dietary advice given", "None",
     "Mild hypercholesterolaemia"},
};

// Eight dentistry treatments in the same form.
constexpr CatalogueTreatment kDentistry[] = {
    {"Dental Check-up", 90},   {"Scale and Clean", 140},      {"Filling", 180},
    {"Tooth Extraction", 220}, {"Root Canal Treatment", 950}, {"Dental X-ray", 70},
    {"Crown", 1400},           {"Teeth Whitening", 600},
};

// Four dentistry visit notes.
constexpr VisitNote kDentistryVisits[] = {
    {"Toothache lower left molar", "Dental X-ray", "Deep caries tooth 36",
     "Composite filling placed", "Ibuprofen 400 mg as needed", "Dental caries"},
    {"Bleeding gums when brushing", "Periodontal probing", "Pockets 3-4 mm, plaque present",
     "Scale and clean, oral hygiene instruction", "Chlorhexidine mouthwash twice daily",
     "Gingivitis"},
    {"Routine six-monthly check-up", "Visual examination, bitewing X-rays", "No new caries",
     "Polish and fluoride", "None", "Healthy dentition"},
    {"Severe pain, swelling upper right", "Periapical X-ray", "Periapical abscess tooth 16",
     "Root canal treatment started", "Amoxicillin 500 mg three times daily for 7 days",
     "Irreversible pulpitis with abscess"},
};

// Six paediatric treatments.
constexpr CatalogueTreatment kPaediatrics[] = {
    {"Child Consultation", 85}, {"Growth Assessment", 110}, {"Childhood Vaccination", 40},
    {"Newborn Check", 120},     {"Hearing Screening", 95},  {"Asthma Review", 100},
};

// Four paediatric visit notes.
constexpr VisitNote kPaediatricsVisits[] = {
    {"Ear pain and fever since yesterday", "Otoscopy, temperature",
     "Red bulging right eardrum, 38.5 C", "Fluids and rest", "Amoxicillin suspension for 5 days",
     "Acute otitis media"},
    {"Scheduled vaccination", "Weight, height", "Growth on the 50th centile",
     "Vaccines given as per schedule", "Paracetamol if feverish", "Healthy child"},
    {"Wheezing at night", "Peak flow, chest examination", "Mild expiratory wheeze",
     "Spacer technique taught", "Salbutamol inhaler as needed", "Mild persistent asthma"},
    {"Itchy rash on arms and legs", "Skin examination", "Dry scaly patches in skin creases",
     "Moisturiser routine explained", "Hydrocortisone 1% cream twice daily", "Atopic eczema"},
};

// Six dermatology treatments.
constexpr CatalogueTreatment kDermatology[] = {
    {"Skin Consultation", 150}, {"Full Skin Check", 180}, {"Mole Removal", 320},
    {"Cryotherapy", 120},       {"Skin Biopsy", 260},     {"Acne Treatment", 200},
};

// Four dermatology visit notes.
constexpr VisitNote kDermatologyVisits[] = {
    {"Changing mole on the back", "Dermatoscopy", "Asymmetric pigmented lesion 7 mm",
     "Excision biopsy", "Wound care instructions", "Atypical naevus"},
    {"Persistent acne on face", "Skin examination", "Inflammatory papules and pustules",
     "Skin care advice", "Doxycycline 100 mg daily for 3 months", "Acne vulgaris"},
    {"Rough spots on the scalp", "Skin examination", "Several scaly lesions",
     "Cryotherapy to four lesions", "Sunscreen daily", "Actinic keratoses"},
    {"Red scaly plaques on elbows", "Skin examination", "Well-defined silvery plaques",
     "Topical treatment plan", "Betamethasone cream once daily", "Plaque psoriasis"},
};

// Six gynaecology treatments.
constexpr CatalogueTreatment kGynaecology[] = {
    {"Gynaecological Consultation", 160},
    {"Cervical Screening", 90},
    {"Pelvic Ultrasound", 230},
    {"Pregnancy Check", 140},
    {"IUD Insertion", 380},
    {"Menopause Review", 150},
};

// Four gynaecology visit notes.
constexpr VisitNote kGynaecologyVisits[] = {
    {"Routine cervical screening", "Cervical screening test", "Sample taken",
     "Results to follow by letter", "None", "Screening, no symptoms"},
    {"Twelve-week pregnancy visit", "Ultrasound, blood pressure", "Single live fetus, BP 112/70",
     "Antenatal advice", "Folic acid and iodine daily", "Normal pregnancy"},
    {"Heavy periods for six months", "Pelvic ultrasound, full blood count",
     "Small fibroid, haemoglobin 108 g/L", "Treatment options discussed",
     "Iron supplement daily, tranexamic acid during periods", "Uterine fibroid with anaemia"},
    {"Hot flushes and poor sleep", "Hormone levels", "FSH raised", "Lifestyle measures discussed",
     "Hormone therapy started", "Menopausal symptoms"},
};

// Six orthopaedic treatments.
constexpr CatalogueTreatment kOrthopaedics[] = {
    {"Orthopaedic Consultation", 170}, {"Joint Injection", 250},
    {"Fracture Management", 400},      {"Cast Application", 180},
    {"Physiotherapy Session", 95},     {"Sports Injury Assessment", 160},
};

// Four orthopaedic visit notes.
constexpr VisitNote kOrthopaedicsVisits[] = {
    {"Knee pain when climbing stairs", "Knee X-ray", "Medial joint space narrowing",
     "Corticosteroid joint injection", "Paracetamol as needed", "Osteoarthritis of the knee"},
    {"Fall on outstretched hand", "Wrist X-ray", "Undisplaced distal radius fracture",
     "Below-elbow cast applied", "Paracetamol and elevation", "Distal radius fracture"},
    {"Ankle twisted playing football", "Examination, X-ray", "No fracture, lateral swelling",
     "Strapping and physiotherapy", "Ibuprofen 400 mg for 5 days", "Lateral ankle sprain"},
    {"Shoulder pain lifting the arm", "Ultrasound shoulder", "Supraspinatus tendinopathy",
     "Physiotherapy programme", "Naproxen 250 mg twice daily", "Rotator cuff tendinopathy"},
};

// Six specialities; Paediatrics is limited to Children and Gynaecology to Women, the rest take
// Anyone. The third value of each doctor row, 0 to 5, falls on these positions: two doctors at 0,
// two at 1 and one each at 2 to 5, so reordering this list changes which doctor belongs where.
constexpr CatalogueSpeciality kSpecialities[] = {
    {"General Practice", Patients::Anyone, kGeneralPractice, kGeneralPracticeVisits},
    {"Dentistry", Patients::Anyone, kDentistry, kDentistryVisits},
    {"Paediatrics", Patients::Children, kPaediatrics, kPaediatricsVisits},
    {"Dermatology", Patients::Anyone, kDermatology, kDermatologyVisits},
    {"Gynaecology", Patients::Women, kGynaecology, kGynaecologyVisits},
    {"Orthopaedics", Patients::Anyone, kOrthopaedics, kOrthopaedicsVisits},
};

// Eight doctors, one per place on the appointment board, in this order.
constexpr CatalogueDoctor kDoctors[] = {
    {"Helen", "Marsh", 0, "MBBS, FRACGP", 21000},
    {"Daniel", "Okafor", 0, "MBBS", 19500},
    {"Priya", "Raman", 1, "BDS", 20000},
    {"Tomas", "Novak", 1, "BDSc", 18500},
    {"Amelia", "Grant", 2, "MBBS, FRACP", 22000},
    {"Kenji", "Watanabe", 3, "MBBS, FACD", 24000},
    {"Sofia", "Castillo", 4, "MBBS, FRANZCOG", 24500},
    {"Liam", "Fitzgerald", 5, "MBBS, FRACS", 26000},
};

// Six staff rows: title, first and last name, role, qualifications (empty for the receptionists),
// a number and a flag that only the two receptionist rows set.
constexpr CatalogueStaff kStaff[] = {
    {"Ms.", "Chloe", "Bennett", "Receptionist", "", 4300, true},
    {"Mr.", "Ryan", "Nguyen", "Receptionist", "", 4200, true},
    {"Mrs.", "Grace", "Patel", "Nurse", "BN", 5600, false},
    {"Mr.", "Oliver", "Schmidt", "Nurse", "BN", 5500, false},
    {"Mrs.", "Hannah", "Lee", "Accountant", "BCom, CPA", 6200, false},
    {"Ms.", "Zara", "Ahmed", "Laboratory Technician", "BSc", 5100, false},
};

// Six insurer rows: name, phone, street, city, postcode, e-mail, contact person, mobile, a note, a
// two-letter code and three numbers; billing reads copayPercent from the row at an insurer's
// catalogueIndex.
constexpr CatalogueInsurer kInsurers[] = {
    {"Harbourside Health Fund", "03-9555-0141", "120 Collins Street", "Melbourne", "3000",
     "claims@harbourside.example.com", "Megan Doyle", "0412555014", "Hospital and extras cover",
     "HH", 90, 20, 0},
    {"Bluegum Mutual", "03-9555-0177", "45 Bourke Street", "Melbourne", "3000",
     "providers@bluegum.example.com", "Peter Lawson", "0423555017",
     "Extras only, dental capped yearly", "BM", 85, 30, 5},
    {"Coastal Care Insurance", "03-5222-0109", "8 Moorabool Street", "Geelong", "3220",
     "info@coastalcare.example.com", "Angela Ruiz", "0434555010", "Family policies", "CC", 95, 10,
     0},
    {"Meridian Health Cover", "03-9555-0190", "300 Spencer Street", "Melbourne", "3000",
     "billing@meridian.example.com", "Samuel Price", "0445555019", "Corporate plans", "MH", 100, 0,
     4},
    {"Unity Medical Benefits", "03-5333-0120", "12 Sturt Street", "Ballarat", "3350",
     "members@unitymedical.example.com", "Fiona Walsh", "0456555012", "Pays monthly in arrears",
     "UM", 80, 25, 3},
    {"Summit Health Partners", "03-9555-0165", "77 Flinders Lane", "Melbourne", "3000",
     "accounts@summithealth.example.com", "George Tan", "0467555016", "Premium cover", "SH", 110, 0,
     0},
};

// Twenty condition names, returned as plain C strings.
constexpr const char* kDiseases[] = {
    "Diabetes Type 1",
    "Diabetes Type 2",
    "Hypertension",
    "Asthma",
    "COPD",
    "Coronary Heart Disease",
    "Arthritis",
    "Osteoporosis",
    "Migraine",
    "Epilepsy",
    "Hypothyroidism",
    "High Cholesterol",
    "Depression",
    "Anxiety",
    "Eczema",
    "Psoriasis",
    "Allergic Rhinitis",
    "Chronic Kidney Disease",
    "Gout",
    "Anaemia",
};

// Twenty-three categories whose trailing comments give their positions; a second value of -1 marks
// a top-level entry, and any other is the position of an earlier top-level one, which each group
// follows directly (Rent and Cleaning after Premises at 0), so inserting a row shifts every later
// index.
constexpr CatalogueCategory kExpenseCategories[] = {
    {"Premises", -1},                // 0
    {"Rent", 0},                     // 1
    {"Cleaning", 0},                 // 2
    {"Utilities", -1},               // 3
    {"Electricity", 3},              // 4
    {"Water", 3},                    // 5
    {"Internet and Phone", 3},       // 6
    {"Salaries", -1},                // 7
    {"Doctors", 7},                  // 8
    {"Staff", 7},                    // 9
    {"Medical Supplies", -1},        // 10
    {"Consumables", 10},             // 11
    {"Medicines", 10},               // 12
    {"Dental Materials", 10},        // 13
    {"Equipment", -1},               // 14
    {"Maintenance", 14},             // 15
    {"Purchases", 14},               // 16
    {"Office", -1},                  // 17
    {"Stationery", 17},              // 18
    {"Software Licences", 17},       // 19
    {"Marketing", -1},               // 20
    {"Insurance", -1},               // 21
    {"Professional Indemnity", 21},  // 22
};

}  // namespace

// Each accessor returns a read-only span over an array with static storage, so the view stays
// valid for the whole run.
std::span<const CatalogueSpeciality> Specialities()
{
    // The array converts to a span of its full length, so added rows appear without changes here.
    return kSpecialities;
}

std::span<const CatalogueDoctor> Doctors()
{
    return kDoctors;
}

std::span<const CatalogueStaff> Staff()
{
    return kStaff;
}

std::span<const CatalogueInsurer> Insurers()
{
    return kInsurers;
}

// A span of const char* const: neither the pointers nor the texts they point to can be changed.
std::span<const char* const> Diseases()
{
    return kDiseases;
}

std::span<const CatalogueCategory> ExpenseCategories()
{
    // The categories come back in table order, which keeps the positions that their second values
    // refer to.
    return kExpenseCategories;
}

}  // namespace tovra::demo
