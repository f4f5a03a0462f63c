// libFuzzer target for the RTF-to-text reader of the medical reference viewer. Beyond not
// crashing, the text of every document it reads must survive a round trip: written back as
// RTF and read again, it is the same text.

#include "patients/records/rtf_text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    try {
        text = tovra::RtfToText(bytes);
    } catch (const tovra::RtfError&) {
        return 0;
    }
    if (tovra::RtfToText(tovra::TextToRtf(text)) != text)
        std::abort();
    return 0;
}
