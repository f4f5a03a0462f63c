/*
 * Turns the payment status codes from codes.h into the texts users see, and recognises the
 * no-insurance company by its listed name.
 */
#include "data/codes.h"

namespace tovra {

QString PaymentStatusText(PaymentStatus status)
{
    switch (status) {
    case PaymentStatus::Paid: return QStringLiteral("Paid");
    case PaymentStatus::PartiallyPaid: return QStringLiteral("Partially Paid");
    case PaymentStatus::Unpaid: return QStringLiteral("Unpaid");
    case PaymentStatus::AdvancePaid: return QStringLiteral("Advance Paid");
    }
    // Reached only for a value outside the enum, such as a cast from an unknown stored code; the
    // text is then empty.
    return QString();
}

bool IsNoInsurance(const QString& companyName)
{
    return companyName == kNoInsuranceName;
}

}  // namespace tovra
