// invoice_writer DATABASE COUNT PATIENT: another PC of the clinic saving COUNT invoices of
// two lines for PATIENT on DATABASE (a clinic.mdb path or a database server's connection
// text), numbered automatically, each the way the invoice screen saves one.

#include "billing/invoice_record.h"
#include "data/db_connection.h"
#include "data/server_address.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace tovra;

namespace {

// A connection text is told from a file path by containing '='; either way the database must
// already exist, so a wrong path fails instead of making an empty clinic database.
void Open(const QString& database)
{
    if (database.contains(u'='))
        DbConnection::openServer(ServerAddress::parse(database), DbConnection::OpenMode::ExistingOnly);
    else
        DbConnection::open(database, DbConnection::OpenMode::ExistingOnly);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: invoice_writer DATABASE COUNT PATIENT\n", stderr);
        return 2;
    }
    try {
        Open(arguments.at(1));
        // Both lines of every invoice bill the treatment with the smallest id, so they refer to a
        // row the database already holds.
        const qint64 treatment = DbConnection::scalar(QStringLiteral("select min(treatid) from treatments")).toLongLong();
        // COUNT is read again on each pass; text that is not a number reads as 0 and stores
        // nothing.
        for (int i = 0; i < arguments.at(2).toInt(); ++i) {
            InvoiceEntry entry{.number = {},
                               .patient = arguments.at(3).toLongLong(),
                               .doctor = 1,
                               .insurance = kNoInsuranceCompany,
                               .date = QDate(2024, 3, 5),
                               .mode = 1,
                               .madeBy = 1,
                               .discount = 0,
                               .paid = Money::fromCents(100),
                               .notes = QStringLiteral("Thank You!"),
                               .status = PaymentStatus::PartiallyPaid,
                               .lines = {{treatment, 1, Money::fromCents(1000)}, {treatment, 2, Money::fromCents(50)}}};
            // Automatic numbering with no typed number lets StoreInvoice choose each number as the
            // invoice screen would.
            const StoredInvoice stored = StoreInvoice(entry, {kAutomaticNumbering, QString()});
            if (stored.outcome != InvoiceWrite::Done)
                throw std::runtime_error("not stored: " + stored.number.toStdString());
        }
        DbConnection::close();
    } catch (const std::exception& failure) {
        // Any failure of opening, reading or storing exits with 1; a wrong argument count exits
        // with 2 and success with 0.
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
