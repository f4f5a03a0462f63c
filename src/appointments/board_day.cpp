/*
 * Reads one day of the appointment board in three queries on DbConnection: the slot times, the
 * doctor columns with each doctor's count for the day, and the appointments joined to their
 * patients. The doctor and appointment queries take the same date value, made once by DbDate.
 */
#include "appointments/board_day.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/query_rows.h"

#include <QSqlQuery>

namespace tovra {
namespace {

QList<BoardSlot> ReadSlots()
{
    // Rows come in timeId order, which is the time order RebuildTimings writes.
    QSqlQuery query = DbConnection::exec(QStringLiteral("select timeId, time_value from TIMINGS order by timeId"));
    QList<BoardSlot> times;
    for (const QSqlQuery& row : QueryRows(query))
        times.append({row.value(0).toInt(), row.value(1).toString()});
    return times;
}

/// The day's count of each doctor comes from the (doctor, date) index, one lookup a doctor.
QList<BoardDoctor> ReadDoctors(const QVariant& day)
{
    // Only active doctors whose emp_rights is a board place from 1 to BoardColumnCount are read,
    // ordered by that place and then by id; the limit caps the list at BoardColumnCount even when
    // two doctors share a place. The bound values follow the four placeholders: day, designation,
    // highest place, limit.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select e.empId, e.emp_firstname, e.emp_lastname, d.dept_name, "
                       "(select count(*) from appointments a where a.app_doctor = e.empId and a.app_date = ?) "
                       "from employees e, departments d "
                       "where e.emp_dept = d.deptid and e.emp_designation = ? and e.emp_status = 1 "
                       "and e.emp_rights >= 1 and e.emp_rights <= ? "
                       "order by e.emp_rights, e.empId limit ?"),
        {day, kDoctorDesignation, BoardColumnCount, BoardColumnCount});
    QList<BoardDoctor> doctors;
    for (const QSqlQuery& row : QueryRows(query))
        doctors.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                        row.value(3).toString(), row.value(4).toInt()});
    return doctors;
}

QList<BoardAppointment> ReadAppointments(const QVariant& day)
{
    // An appointment with no matching patient row drops out of the join; the rest come in appId
    // order.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select a.appId, a.app_doctor, a.app_time_from, a.app_time_to, a.app_status, "
                       "b.patient_firstname, b.patient_lastname, b.patient_mobileno "
                       "from appointments a, patient_details b "
                       "where a.app_patientId = b.patientid and a.app_date = ? order by a.appId"),
        {day});
    QList<BoardAppointment> appointments;
    for (const QSqlQuery& row : QueryRows(query))
        appointments.append({row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toInt(),
                             row.value(3).toInt(), row.value(4).toInt(),
                             row.value(5).toString() + u' ' + row.value(6).toString(), row.value(7).toString()});
    return appointments;
}

}  // namespace

BoardDay ReadBoardDay(const QDate& date)
{
    const QVariant day = DbDate(date);
    return {ReadSlots(), ReadDoctors(day), ReadAppointments(day)};
}

}  // namespace tovra
