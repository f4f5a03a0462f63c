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

/// Every speciality, "None" included, by name.
inline const QString kSpecialitiesLookup = QStringLiteral(
    "select deptid as code, dept_name as name from departments order by dept_name");

}  // namespace tovra
