// `tovra_test_peer register DATABASE COUNT NAME`: a second PC of the clinic for the tests.
// It registers COUNT patients named NAME 1, NAME 2 ... on DATABASE (a clinic.mdb path or a
// database server's connection text), each saved the way the patient screen saves one: the
// next automatic file number taken, checked and stored in one write transaction.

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

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5 || arguments.at(1) != QLatin1String("register")) {
        QTextStream(stderr) << "Usage: tovra_test_peer register DATABASE COUNT NAME\n";
        return 2;
    }
    try {
        Open(arguments.at(2));
        Register(arguments.at(3).toInt(), arguments.at(4));
        tovra::DbConnection::close();
    } catch (const std::exception& failure) {
        QTextStream(stderr) << failure.what() << '\n';
        return 1;
    }
    return 0;
}
