#pragma once

#include "support/engines.h"
#include "support/screen_test.h"

#include "app/globals.h"
#include "billing/invoice_record.h"

namespace tovra::test {

/// A small clinic to bill in: Dr Ann Lee (dentistry) with three treatments at catalogue
/// prices, an insurer pricing two of them, and two patients, Ben Cole insured with it.
/// Invoices are numbered automatically.
class InvoiceTest : public OnBothEngines<ScreenTest> {
protected:
    void SetUp() override;

    /// 2 x 150.00 filling and 1 x 99.50 cleaning for Ada, 10 % off, `paid` paid in cash.
    InvoiceEntry Example(Money paid = Money()) const;
    /// Stores Example(paid) and returns its id.
    qint64 StoreExample(Money paid = Money());

    static Money Cents(qint64 cents) { return Money::fromCents(cents); }
    static qint64 Int(const QString& sql, const QVariantList& binds = {})
    {
        return Scalar(sql, binds).toLongLong();
    }

    qint64 dentistry_ = 0, surgery_ = 0;
    qint64 filling_ = 0, cleaning_ = 0, crown_ = 0, extraction_ = 0;
    qint64 ann_ = 0, sam_ = 0, clerk_ = 0;
    qint64 insurer_ = 0;
    qint64 ada_ = 0, ben_ = 0;
    static constexpr qint64 kCash = 1;
};

}  // namespace tovra::test
