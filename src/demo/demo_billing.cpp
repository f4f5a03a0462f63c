/*
 * Turns one visit into an invoice: it decides between the patient's insurer and no insurer,
 * chooses treatment lines, works out gross, discount and net with the billing helpers, plans the
 * payments and derives the status from the balance they leave. The four BulkInsert statements are
 * prepared once in the constructor and reused for every bill. Invoice, line and payment ids
 * continue from NextId taken at construction and are counted up by the writer itself.
 */
#include "demo/demo_billing.h"

#include "billing/invoice_totals.h"
#include "data/codes.h"
#include "data/keys.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_patients.h"
#include "demo/demo_random.h"

#include <algorithm>

namespace tovra::demo {
namespace {

constexpr const char* kNotes = "Thank You!";
constexpr int kDiscounts[] = {5, 10, 15, 20};

Money WholeDollars(Money amount, int percent)
{
    // Keeps whole hundreds of cents of the share, dropping remainders at each integer division:
    // 12345 cents at 40 percent gives 123 × 40 / 100 = 49, so 4900 cents.
    return Money::fromCents(amount.cents() / 100 * percent / 100 * 100);
}

const DemoInsurer* InsurerOf(const DemoClinic& clinic, qint64 insid)
{
    // Linear search; an insid that matches no insurer gives nullptr, which bill() treats as a
    // patient paying alone.
    for (const DemoInsurer& insurer : clinic.insurers) {
        if (insurer.insid == insid)
            return &insurer;
    }
    return nullptr;
}

}  // namespace

InvoiceWriter::InvoiceWriter(const DemoClinic& clinic, const DemoCalendar& calendar,
                             DemoRandom& random)
    : clinic_(clinic),
      calendar_(calendar),
      random_(random),
      invoices_("invoices", {"inv_id", "inv_number", "inv_patientid", "inv_doctorid", "inv_insid",
                             "inv_date", "inv_modeid", "inv_madeby", "inv_discount", "inv_paid",
                             "inv_notes", "inv_status", "inv_datecreated", "inv_datemodified"}),
      lines_("inv_treatments", {"inv_transid", "inv_id", "inv_treatid", "inv_qty", "inv_price"}),
      payments_("inv_payments", {"inv_pay_id", "inv_id", "inv_pay_date", "inv_pay_notes",
                                 "inv_pay_pat", "inv_pay_ins", "inv_pay_modeid", "inv_pay_madebyid",
                                 "inv_pay_date_created", "inv_pay_date_modified"}),
      amounts_("inv_amounts", {"inv_id", "inv_amount"}),
      numbers_(DocumentNumbers::Invoices()),
      nextInvoiceId_(NextId(QStringLiteral("invoices"), QStringLiteral("inv_id"))),
      nextLineId_(NextId(QStringLiteral("inv_treatments"), QStringLiteral("inv_transid"))),
      nextPaymentId_(NextId(QStringLiteral("inv_payments"), QStringLiteral("inv_pay_id")))
{
}

void InvoiceWriter::bill(const DemoPatient& patient, int doctor, int day)
{
    const int speciality = clinic_.doctors[doctor].speciality;
    // Now and then the desk bills an insured patient as paying alone; a company that pays
    // for none of the speciality's treatments leaves no choice.
    const DemoInsurer* insurer = InsurerOf(clinic_, patient.insid);
    // An insurer with an empty price list for the speciality is always dropped; otherwise it is
    // dropped 5 percent of the time.
    if (insurer && (insurer->prices[speciality].empty() || random_.percent(5)))
        insurer = nullptr;
    const std::vector<Line> lines =
        chooseLines(insurer ? insurer->prices[speciality] : clinic_.catalogue[speciality]);

    std::vector<InvoiceLine> invoiceLines;
    for (const Line& line : lines)
        invoiceLines.push_back({double(line.quantity), line.treatment.price});
    const Money gross = GrossAmount(invoiceLines);
    const int discount =
        !insurer && random_.percent(12) ? random_.pick(std::span<const int>(kDiscounts)) : 0;
    const Money net = NetAmount(gross, discount);
    const std::vector<Payment> payments =
        insurer ? insurerPays(*insurer, net, day) : patientPays(net, day);
    std::vector<InvoicePayment> parts;
    for (const Payment& payment : payments)
        parts.push_back({payment.patient, payment.insurer});
    // The status comes from net and the balance left after the planned payments; payments that
    // would fall after today were never added, so they leave that part open.
    const PaymentStatus status = EntryStatus(net, Balance(net, ReceivedAmount(parts)));

    const qint64 id = nextInvoiceId_++;
    const qint64 madeBy = random_.pick(std::span<const qint64>(clinic_.frontDesk));
    const QByteArray& date = calendar_.text(day);
    // The invoice takes the mode and patient amount of the first payment; insurerPays and every
    // patientPays habit push a payment on the visit day first, so front() has an element.
    invoices_.add(id, numbers_.take(), patient.id, clinic_.doctors[doctor].empId,
                  insurer ? insurer->insid : kNoInsuranceCompany, date, payments.front().mode,
                  madeBy, double(discount), payments.front().patient, kNotes,
                  int(status), date, date);
    for (const Line& line : lines)
        lines_.add(nextLineId_++, id, line.treatment.id, double(line.quantity),
                   line.treatment.price);
    for (const Payment& payment : payments) {
        // The visit-day payment is recorded by the desk member who made the invoice; later ones by
        // a randomly picked one.
        const qint64 takenBy = &payment == &payments.front()
                                   ? madeBy
                                   : random_.pick(std::span<const qint64>(clinic_.frontDesk));
        const QByteArray& paid = calendar_.text(payment.day);
        payments_.add(nextPaymentId_++, id, paid, kNotes, payment.patient, payment.insurer,
                      payment.mode, takenBy, paid, paid);
    }
    // The stored amount is the gross, before the discount.
    amounts_.add(id, gross);
}

std::vector<InvoiceWriter::Line> InvoiceWriter::chooseLines(
    const std::vector<DemoTreatment>& offered)
{
    constexpr int kLineCountWeights[] = {65, 27, 8};
    constexpr int kQuantityWeights[] = {90, 8, 2};
    // weighted(...) + 1 lines, capped at the number of treatments offered so the loop below can
    // always find that many distinct ones.
    const qint64 count =
        std::min<qint64>(random_.weighted(kLineCountWeights) + 1, qint64(offered.size()));
    std::vector<Line> lines;
    while (qint64(lines.size()) < count) {
        // Most visits start with one of the speciality's first two, its consultations.
        const qint64 index = lines.empty() && random_.percent(60)
                                 ? random_.below(std::min<qint64>(2, qint64(offered.size())))
                                 : random_.below(qint64(offered.size()));
        const DemoTreatment& treatment = offered[size_t(index)];
        // A treatment already chosen is rejected and the draw repeats, so an invoice never lists
        // the same treatment twice.
        const bool taken = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.treatment.id == treatment.id;
        });
        if (!taken)
            lines.push_back({treatment, random_.weighted(kQuantityWeights) + 1});
    }
    return lines;
}

std::vector<InvoiceWriter::Payment> InvoiceWriter::insurerPays(const DemoInsurer& insurer,
                                                               Money net, int day)
{
    // The copay uses the percent of the catalogue insurer at catalogueIndex; it is paid by the
    // patient on the visit day, even when it is zero.
    const Money copay = net.percent(Insurers()[insurer.catalogueIndex].copayPercent);
    std::vector<Payment> payments{{day, copay, Money(), patientMode()}};
    const Money claim = net - copay;
    const int paidOn = day + int(random_.between(14, 75));
    // The claim is paid 14 to 75 days after the visit, only when that day is not after today and
    // then 96 percent of the time; otherwise it stays open.
    if (claim > Money() && paidOn <= calendar_.todayIndex() && random_.percent(96)) {
        const Money cut =
            random_.percent(6) ? claim.percent(double(random_.between(10, 40))) : Money();
        payments.push_back({paidOn, Money(), claim - cut, clinic_.codes.insurerPaymentMode});
    }
    return payments;
}

std::vector<InvoiceWriter::Payment> InvoiceWriter::patientPays(Money net, int day)
{
    enum Habit { kAtTheDesk, kInParts, kLater, kInAdvance };
    constexpr int kHabitWeights[] = {74, 10, 9, 7};
    const int habit = random_.weighted(kHabitWeights);
    const int today = calendar_.todayIndex();
    std::vector<Payment> payments;
    switch (habit) {
    case kAtTheDesk: payments.push_back({day, net, Money(), patientMode()}); break;
    case kInParts: {
        // The first part is 30 to 70 percent of net in whole hundreds of cents; the rest follows 7
        // to 45 days later, when not after today, 90 percent of the time.
        const Money first = WholeDollars(net, int(random_.between(30, 70)));
        payments.push_back({day, first, Money(), patientMode()});
        const int restOn = day + int(random_.between(7, 45));
        if (restOn <= today && random_.percent(90))
            payments.push_back({restOn, net - first, Money(), patientMode()});
        break;
    }
    case kLater: {
        // A payment of zero on the visit day gives the invoice its mode while nothing is received
        // yet.
        payments.push_back({day, Money(), Money(), patientMode()});
        const int paidOn = day + int(random_.between(3, 60));
        if (paidOn <= today && random_.percent(85))
            payments.push_back({paidOn, net, Money(), patientMode()});
        break;
    }
    case kInAdvance: {
        // Paid in round fifties above the amount; the clinic pays the change back later.
        const Money paid = Money::fromCents((net.cents() / 5000 + 1) * 5000);
        const qint64 mode = patientMode();
        payments.push_back({day, paid, Money(), mode});
        const int refundOn = day + int(random_.between(2, 30));
        // The refund is made 2 to 30 days later when that day is not after today, 75 percent of
        // the time, in the same mode as the advance.
        if (refundOn <= today && random_.percent(75)) {
            const Money balance = Balance(net, paid);
            const StoredPayment refund = *BalancePaymentRow(balance, {-balance, Money()}, mode);
            payments.push_back({refundOn, refund.patient, refund.insurer, refund.mode});
        }
        break;
    }
    }
    return payments;
}

qint64 InvoiceWriter::patientMode()
{
    return random_.pick(std::span<const qint64>(clinic_.codes.patientPaymentModes));
}

}  // namespace tovra::demo
