// Any typed amount is either read as Money or refused with a MoneyError; a read amount
// prints and reads back as itself. Overflow anywhere is undefined behaviour and aborts.

#include "data/money.h"

#include <cstdint>
#include <cstdlib>

using tovra::Money;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Money amount;
    try {
        amount = Money::parse(text);
    } catch (const tovra::MoneyError&) {
        return 0;
    }
    if (Money::parse(amount.plain()) != amount || Money::parse(amount.formatted()) != amount)
        std::abort();
    return 0;
}
