// The RTF-to-text reader of the disease classification viewer.

#include "patients/records/rtf_text.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

// what names the case in the failure trace, rtf holds the input bytes, and text holds the plain
// text expected back.
struct RtfCase {
    const char* what;
    QByteArray rtf;
    QString text;
};

TEST(RtfText, ReadsTheTextWithItsParagraphs)
{
    // The cases include input cut off mid-group or mid-escape, and closing braces with no matching
    // opening one. Each is expected to give the text read so far instead of an error.
    const RtfCase cases[] = {
        {"paragraphs and formatting",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\b 1. INFECTIOUS (001-139)\\b0\\par\r\n001 Cholera\\par}",
         "1. INFECTIOUS (001-139)\n001 Cholera\n"},
        {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"Windows-1252 bytes", "{\\rtf1 na\\'efve \\'80 \\'93q\\'94}", QStringLiteral("na\u00efve \u20ac \u201cq\u201d")},
        {"unicode with its fallback skipped", "{\\rtf1\\uc1 caf\\u233?s \\uc2 \\u8364??x}", QStringLiteral("caf\u00e9s \u20acx")},
        {"negative unicode and surrogates", "{\\rtf1 \\u-10179?\\u-8704?}", QStringLiteral("\U0001F600")},
        {"skipped destinations", "{\\rtf1{\\*\\generator W;}{\\info{\\title T}}{\\colortbl;\\red1;}"
                                 "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}",
         "shown"},
        {"tabs, lines and symbols", "{\\rtf1 a\\tab b\\line c\\emdash d\\~e}", QStringLiteral("a\tb\nc\u2014d\u00a0e")},
        {"binary data is not text", "{\\rtf1 x{\\pict\\bin3 {}}}y}", "xy"},
        {"unbalanced and cut off", "{\\rtf1 {{{open \\'4", "open "},
        {"a closing brace too many", "{\\rtf1 a}}b}", "ab"},
    };
    for (const RtfCase& c : cases) {
        // The trace names the failing case, since all the cases share one EXPECT.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RtfToText(c.rtf), c.text);
    }
}

TEST(RtfText, RefusesWhatIsNotRichText)
{
    // Input without an RTF header, including empty input, throws RtfError instead of being
    // returned as plain text.
    EXPECT_THROW(RtfToText("001 Cholera"), RtfError);
    EXPECT_THROW(RtfToText(QByteArray()), RtfError);
}

TEST(RtfText, DeepNestingIsReadWithoutGrowingWithoutBound)
{
    // 100000 nested groups around one word. The space before "end" comes after all of them close,
    // so the result is "deep end".
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " end}";
    EXPECT_EQ(RtfToText(deep), QStringLiteral("deep end"));
}

TEST(RtfText, WrittenTextReadsBackTheSame)
{
    const QString text = QStringLiteral("Line {one} \\ \u00e9\n\ttab\r\u20ac \U0001F600 \u0001 end");
    // TextToRtf followed by RtfToText must give back the same text. This covers braces, a
    // backslash, tab, CR, characters outside Latin-1, a surrogate pair and a control character.
    EXPECT_EQ(RtfToText(TextToRtf(text)), text);
}

}  // namespace
}  // namespace tovra
