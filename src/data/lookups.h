#pragma once

#include "data/codes.h"

#include <QString>

namespace tovra {

// Lookup queries (code, name) that several screens fill their drop-downs from.

/// Every country, by name.
inline const QString kCountriesLookup = QStringLiteral(
    "select locationid as code, location as name from patient_nationality "
    "where locationid = countryid order by location");

/// Every doctor, by name.
inline const QString kDoctorsLookup = QStringLiteral(
    "select empid as code, emp_firstname || ' ' || emp_lastname as name from employees "
    "where emp_designation = %1 order by emp_firstname, emp_lastname").arg(kDoctorDesignation);

/// Every speciality by name. The "None" row is left out: lists offer "None" (or "Select")
/// as their first entry.
inline const QString kSpecialitiesLookup = QStringLiteral(
    "select deptid as code, dept_name as name from departments where deptid <> %1 order by dept_name")
                                               .arg(kNoSpeciality);

}  // namespace tovra
