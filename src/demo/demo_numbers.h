#pragma once

#include <QByteArray>
#include <QString>

namespace tovra::demo {

/// Patient file or invoice numbers handed out one after the other in the numbering mode of
/// the clinic's set-up. The first comes from NextDocumentNumber, the rest count on from it
/// with the same prefix and FormatDocumentNumber, so they read exactly as the screens make
/// them without a search of the whole table for every new row.
class DocumentNumbers {
public:
    static DocumentNumbers PatientFiles();
    static DocumentNumbers Invoices();

    QByteArray take();

private:
    /// Throws DbError when there is no set-up or its mode does not number by itself.
    DocumentNumbers(const QString& table, const QString& column, const QString& modeColumn,
                    const QString& prefixColumn);

    QString prefix_;
    qint64 next_ = 0;
};

}  // namespace tovra::demo
