/*
 * Holds the fixed name, address, employer, occupation, medication and country lists the demo draws
 * from. Each list is a constexpr array in the anonymous namespace, and a function hands it out as
 * a span. The arrays have static storage, so the spans and the string pointers in them stay valid
 * for the whole run.
 */
#include "demo/demo_people.h"

namespace tovra::demo {
namespace {

// Picked for male patients; the email name keeps only a name's letters, so every entry must
// contain at least one ASCII letter.
constexpr const char* kMaleFirstNames[] = {
    "James",   "Oliver",  "William",  "Jack",     "Noah",        "Thomas",  "Lucas",  "Henry",
    "Leo",     "Ethan",   "Samuel",   "Benjamin", "Daniel",      "Matthew", "Joshua", "Ryan",
    "Adam",    "Nathan",  "Luke",     "Isaac",    "Hugo",        "Max",     "Oscar",  "Harrison",
    "Liam",    "Aiden",   "Mohammed", "Ali",      "Omar",        "Yusuf",   "Arjun",  "Rohan",
    "Vikram",  "Sanjay",  "Wei",      "Jun",      "Hao",         "Minh",    "Duc",    "Kenta",
    "Hiroshi", "Marco",   "Luca",     "Giorgio",  "Nikos",       "Dimitri", "Andrei", "Pavel",
    "Carlos",  "Diego",   "Mateo",    "Rafael",   "Emeka",       "Kofi",    "Tane",   "Manaia",
    "Patrick", "Connor",  "Sean",     "Michael",  "David",       "John",    "Peter",  "Paul",
    "Mark",    "Stephen", "Andrew",   "Robert",   "Christopher", "Anthony", "George", "Edward",
    "Frank",   "Harold",  "Ivan",     "Joseph",   "Kevin",       "Lachlan", "Angus",  "Hamish",
};

// Picked for female patients and for every patient of a Women speciality.
constexpr const char* kFemaleFirstNames[] = {
    "Charlotte", "Olivia",    "Amelia", "Isla",     "Mia",       "Ava",       "Grace",   "Chloe",
    "Sophie",    "Emily",     "Harper", "Ella",     "Ruby",      "Zoe",       "Lily",    "Matilda",
    "Evie",      "Willow",    "Audrey", "Hannah",   "Sarah",     "Jessica",   "Emma",    "Lucy",
    "Fatima",    "Aisha",     "Layla",  "Mariam",   "Priya",     "Ananya",    "Divya",   "Meera",
    "Mei",       "Lin",       "Xiu",    "Thi",      "Linh",      "Yuki",      "Sakura",  "Aiko",
    "Giulia",    "Francesca", "Elena",  "Sofia",    "Katarina",  "Irina",     "Natalia", "Ana",
    "Lucia",     "Valentina", "Camila", "Isabella", "Ngozi",     "Amara",     "Aroha",   "Mere",
    "Siobhan",   "Niamh",     "Mary",   "Margaret", "Elizabeth", "Catherine", "Anne",    "Susan",
    "Karen",     "Helen",     "Joanne", "Rebecca",  "Rachel",    "Louise",    "Nicole",  "Michelle",
    "Kate",      "Alice",     "Rose",   "Violet",   "Ivy",       "Freya",     "Georgia", "Jasmine",
};

// Lowercased into email names, where the apostrophe in names such as "O'Connor" is dropped.
constexpr const char* kLastNames[] = {
    "Smith",     "Jones",    "Williams",   "Brown",     "Wilson",       "Taylor",     "Johnson",
    "White",     "Martin",   "Anderson",   "Thompson",  "Nguyen",       "Thomas",     "Walker",
    "Harris",    "Lee",      "Ryan",       "Robinson",  "Kelly",        "King",       "Davis",
    "Wright",    "Evans",    "Roberts",    "Green",     "Hall",         "Wood",       "Jackson",
    "Clarke",    "Patel",    "Khan",       "Singh",     "Sharma",       "Kumar",      "Chen",
    "Wang",      "Zhang",    "Li",         "Liu",       "Tran",         "Pham",       "Le",
    "Kim",       "Park",     "Choi",       "Tanaka",    "Suzuki",       "Sato",       "Rossi",
    "Russo",     "Ferrari",  "Esposito",   "Romano",    "Papadopoulos", "Nikolaidis", "Georgiou",
    "Kowalski",  "Nowak",    "Ivanov",     "Petrov",    "Horvat",       "Novak",      "Garcia",
    "Rodriguez", "Martinez", "Lopez",      "Hernandez", "Silva",        "Santos",     "Pereira",
    "Okafor",    "Mensah",   "Adeyemi",    "Haddad",    "Nasser",       "Hussein",    "Rahman",
    "Murphy",    "O'Brien",  "O'Connor",   "McCarthy",  "Byrne",        "Walsh",      "Doyle",
    "Campbell",  "Stewart",  "MacDonald",  "Fraser",    "Morrison",     "Hughes",     "Edwards",
    "Mitchell",  "Turner",   "Phillips",   "Parker",    "Collins",      "Morris",     "Cook",
    "Bailey",    "Cooper",   "Richardson", "Cox",       "Howard",       "Ward",       "Watson",
    "Bell",      "Murray",   "Gray",       "Russell",   "Dixon",        "Hunt",       "Palmer",
    "Mills",     "Holmes",   "Knight",     "Lloyd",     "Fisher",       "Baker",      "Carter",
};

// Appended after a random house number to make both home and work addresses.
constexpr const char* kStreetNames[] = {
    "High Street",     "Station Road",     "Church Street",    "Victoria Street",
    "Albert Road",     "King Street",      "Queen Street",     "Park Avenue",
    "George Street",   "Elizabeth Street", "William Street",   "Railway Parade",
    "Main Road",       "Hill Street",      "Beach Road",       "River Street",
    "Bridge Road",     "Glenferrie Road",  "Chapel Street",    "Sydney Road",
    "Lygon Street",    "Smith Street",     "Brunswick Street", "Johnston Street",
    "Swan Street",     "Toorak Road",      "Burke Road",       "Warrigal Road",
    "Springvale Road", "Blackburn Road",   "Canterbury Road",  "Maroondah Highway",
};

// Each suburb carries its postcode as text, written to the zip columns. The first entry also gets
// an extra quarter share as a patient's home, so reordering the list changes which suburb
// dominates.
constexpr Suburb kSuburbs[] = {
    {"Richmond", "3121"},  {"Melbourne", "3000"},   {"Carlton", "3053"},
    {"Fitzroy", "3065"},   {"Collingwood", "3066"}, {"Hawthorn", "3122"},
    {"Kew", "3101"},       {"South Yarra", "3141"}, {"Prahran", "3181"},
    {"St Kilda", "3182"},  {"Brunswick", "3056"},   {"Footscray", "3011"},
    {"Box Hill", "3128"},  {"Camberwell", "3124"},  {"Abbotsford", "3067"},
    {"Northcote", "3070"}, {"Preston", "3072"},     {"Coburg", "3058"},
    {"Dandenong", "3175"}, {"Frankston", "3199"},   {"Geelong", "3220"},
};

// Drawn together with an occupation, work phone and work address for about half of patients aged
// 18 to 66.
constexpr const char* kEmployers[] = {
    "Yarra Valley Logistics",  "Southbank Engineering",    "Greenleaf Grocers",
    "City of Yarra",           "Metro Rail Services",      "Bayside Builders",
    "Northern Health Service", "Pinecrest Primary School", "Harbour Software",
    "Collins Legal Partners",  "Riverside Cafe",           "Eastern Freight",
    "State Library Victoria",  "Kingfisher Accounting",    "Bluestone Hotels",
};

constexpr const char* kOccupations[] = {
    "Teacher",         "Nurse",          "Engineer",
    "Accountant",      "Electrician",    "Chef",
    "Sales Assistant", "Driver",         "Software Developer",
    "Lawyer",          "Carpenter",      "Office Manager",
    "Librarian",       "Plumber",        "Designer",
    "Barista",         "Pharmacist",     "Mechanic",
    "Student",         "Retail Manager",
};

// Only drawn for patients with at least one disease; the text is stored whole in the patient's
// comments.
constexpr const char* kMedications[] = {
    "Metformin 500 mg",     "Amlodipine 5 mg",  "Atorvastatin 20 mg", "Salbutamol inhaler",
    "Levothyroxine 50 mcg", "Sertraline 50 mg", "Perindopril 4 mg",   "Aspirin 100 mg",
    "Omeprazole 20 mg",     "Cetirizine 10 mg", "Allopurinol 300 mg", "Vitamin D 1000 IU",
};

constexpr const char* kOtherCountries[] = {
    "New Zealand", "United Kingdom", "India", "China", "Vietnam", "Philippines",
};

}  // namespace

// Each accessor returns a span over the whole array, so adding or removing an entry changes which
// names a given seed picks.
std::span<const char* const> MaleFirstNames()
{
    return kMaleFirstNames;
}

std::span<const char* const> FemaleFirstNames()
{
    return kFemaleFirstNames;
}

std::span<const char* const> LastNames()
{
    return kLastNames;
}

std::span<const char* const> StreetNames()
{
    return kStreetNames;
}

std::span<const Suburb> Suburbs()
{
    return kSuburbs;
}

std::span<const char* const> Employers()
{
    return kEmployers;
}

std::span<const char* const> Occupations()
{
    return kOccupations;
}

std::span<const char* const> Medications()
{
    return kMedications;
}

std::span<const char* const> OtherCountries()
{
    return kOtherCountries;
}

}  // namespace tovra::demo
