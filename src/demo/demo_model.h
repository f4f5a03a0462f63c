#pragma once

#include "data/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <vector>

// What the parts of the demo generator hand each other: the days of work and the clinic's
// reference data as written, with the keys they were given.

namespace tovra::demo {

/// The days the demo clinic has worked, from the first to today, and the days already
/// booked after today. Days are counted from the first (index 0).
class DemoCalendar {
public:
    DemoCalendar(const QDate& first, const QDate& today, int daysAhead);

    int size() const { return int(texts_.size()); }
    int todayIndex() const { return todayIndex_; }
    QDate date(int day) const { return first_.addDays(day); }
    /// The day as stored in the database.
    const QByteArray& text(int day) const { return texts_[day]; }

private:
    QDate first_;
    int todayIndex_;
    QList<QByteArray> texts_;
};

struct DemoTreatment {
    qint64 id;
    Money price;
};

struct DemoDoctor {
    qint64 empId;
    int speciality;  ///< index into Specialities()
};

struct DemoEmployee {
    qint64 empId;
    int monthlySalary;
};

struct DemoInsurer {
    qint64 insid;
    int catalogueIndex;  ///< into Insurers()
    /// Per speciality, the treatments it pays for at its own price.
    std::vector<std::vector<DemoTreatment>> prices;
};

/// Codes of the lists that came with the database.
struct DemoCodes {
    qint64 ownCountry = 0;
    std::vector<qint64> otherCountries;
    std::vector<qint64> references;
    qint64 titleMr = 0, titleMrs = 0, titleMs = 0, titleMiss = 0, titleMaster = 0, titleDr = 0;
    std::vector<qint64> patientPaymentModes;  ///< every mode but refunds and insurers
    qint64 insurerPaymentMode = 0;
    std::vector<qint64> diseases;
};

/// The clinic's reference data, as written by WriteMasters().
struct DemoClinic {
    std::vector<int> slotMinutes;     ///< start of each TIMINGS slot (timeId 1 first), minutes
    std::vector<DemoDoctor> doctors;  ///< in board order
    std::vector<DemoEmployee> doctorPay;
    std::vector<DemoEmployee> staffPay;
    std::vector<qint64> frontDesk;  ///< employees who make invoices and take payments
    qint64 administrator = 0;
    /// Per speciality, its treatments at the catalogue price.
    std::vector<std::vector<DemoTreatment>> catalogue;
    std::vector<DemoInsurer> insurers;      ///< the real companies, not "None"
    std::vector<qint64> expenseCategories;  ///< in ExpenseCategories() order
    DemoCodes codes;
};

}  // namespace tovra::demo
