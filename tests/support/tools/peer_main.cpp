// A second PC of the clinic for the tests, working on DATABASE (a clinic.mdb path or a
// database server's connection text):
// `tovra_test_peer register DATABASE COUNT NAME` registers COUNT patients named NAME 1,
// NAME 2 ..., each saved the way the patient screen saves one: the next automatic file
// number taken, checked and stored in one write transaction.
// `tovra_test_peer book DATABASE PATIENT DOCTOR DATE SLOTS` books PATIENT with DOCTOR on
// DATE (yyyy-MM-dd) in each one-slot range 1, 2 ... SLOTS as the booking dialog saves, and
// prints how many of them it got.

#include "appointments/booking_record.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/keys.h"
#include "data/server_address.h"
#include "data/transaction.h"
#include "patients/patient_record.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

void Open(const QString& database)
{
    if (database.contains(u'='))
        tovra::DbConnection::openServer(tovra::ServerAddress::parse(database),
                                        tovra::DbConnection::OpenMode::ExistingOnly);
    else
        tovra::DbConnection::open(database, tovra::DbConnection::OpenMode::ExistingOnly);
}

void Register(int count, const QString& name)
{
    for (int i = 1; i <= count; ++i) {
        tovra::Transaction transaction;
        tovra::PatientRecord patient;
        patient.firstName = name;
        patient.lastName = QString::number(i);
        patient.dateOfBirth = QDate(1990, 1, 1);
        patient.fileNo = tovra::NextDocumentNumber(QStringLiteral("patient_details"),
                                                   QStringLiteral("patient_regno"), 1, QString());
        if (tovra::FileNumberTaken(patient.fileNo, 0))
            throw std::runtime_error("file number taken: " + patient.fileNo.toStdString());
        tovra::InsertPatient(patient);
        transaction.commit();
    }
}

int Book(qint64 patient, qint64 doctor, const QDate& date, int slotCount)
{
    int booked = 0;
    for (int slot = 1; slot <= slotCount; ++slot) {
        const tovra::AppointmentEntry entry{patient, doctor, date, slot, slot + 1,
                                            static_cast<int>(tovra::AppointmentStatus::Booked)};
        if (tovra::BookAppointment(entry, {}).outcome == tovra::BookingResult::Outcome::Stored)
            ++booked;
    }
    return booked;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool registering = arguments.size() == 5 && arguments.at(1) == QLatin1String("register");
    const bool booking = arguments.size() == 7 && arguments.at(1) == QLatin1String("book");
    if (!registering && !booking) {
        QTextStream(stderr) << "Usage: tovra_test_peer register DATABASE COUNT NAME\n"
                               "       tovra_test_peer book DATABASE PATIENT DOCTOR DATE SLOTS\n";
        return 2;
    }
    try {
        Open(arguments.at(2));
        if (registering)
            Register(arguments.at(3).toInt(), arguments.at(4));
        else
            QTextStream(stdout) << Book(arguments.at(3).toLongLong(), arguments.at(4).toLongLong(),
                                        QDate::fromString(arguments.at(5), Qt::ISODate), arguments.at(6).toInt())
                                << '\n';
        tovra::DbConnection::close();
    } catch (const std::exception& failure) {
        QTextStream(stderr) << failure.what() << '\n';
        return 1;
    }
    return 0;
}
