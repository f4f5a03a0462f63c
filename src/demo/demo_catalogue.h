#pragma once

#include <span>

// The fixed make-up of the demo clinic: its specialities and their treatments, doctors and
// staff, insurers, diseases, expense categories and the notes doctors write. Prices and
// salaries are whole dollars, so every discount of whole percents comes out in exact cents.

namespace tovra::demo {

struct CatalogueTreatment {
    const char* name;
    int price;
};

/// One kind of visit to a speciality, as the doctor writes it into the medical records.
struct VisitNote {
    const char* complaints;
    const char* tests;
    const char* results;
    const char* treatments;
    const char* prescription;
    const char* diagnosis;
};

/// Which patients a speciality sees.
enum class Patients { Anyone, Children, Women };

struct CatalogueSpeciality {
    const char* name;
    Patients patients;
    std::span<const CatalogueTreatment> treatments;
    std::span<const VisitNote> visits;
};

struct CatalogueDoctor {
    const char* firstName;
    const char* lastName;
    int speciality;  ///< index into Specialities()
    const char* degree;
    int monthlySalary;
};

struct CatalogueStaff {
    const char* title;
    const char* firstName;
    const char* lastName;
    const char* designation;
    const char* degree;
    int monthlySalary;
    bool takesPayments;  ///< works at the front desk: makes invoices and takes payments
};

struct CatalogueInsurer {
    const char* name;
    const char* phone;
    const char* address;
    const char* city;
    const char* zip;
    const char* email;
    const char* contact;
    const char* mobile;
    const char* notes;
    const char* memberPrefix;  ///< letters before the members' insurance numbers
    int pricePercent;          ///< its prices as a share of the catalogue price
    int copayPercent;          ///< the patient's part of an invoice, paid at the desk
    int skipsEvery;            ///< every n-th treatment is not covered (0: all are)
};

struct CatalogueCategory {
    const char* name;
    int parent;  ///< index of the parent in ExpenseCategories(), -1 at the top
};

std::span<const CatalogueSpeciality> Specialities();
std::span<const CatalogueDoctor> Doctors();
std::span<const CatalogueStaff> Staff();
std::span<const CatalogueInsurer> Insurers();
std::span<const char* const> Diseases();
/// Parents come before their children.
std::span<const CatalogueCategory> ExpenseCategories();

}  // namespace tovra::demo
