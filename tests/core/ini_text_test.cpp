// Reading and writing the INI format on bytes: a write changes only its own line.
#include <gtest/gtest.h>

#include "ini_text.h"
#include "same_bytes.h"

namespace advent::ini {
namespace {

using namespace std::string_literals;
using testing_support::sameBytes;

// Checks findValue, withValue and sameName on strings in memory, without any file. Each IniCase
// runs through one parameterised test: read the entry, write 1 to it, compare the whole text byte
// for byte, and read the new value back from the result. Separate tests follow for the length
// limit, a large text and the comparison of names in both character sets. The key holds its ü as
// the single Windows-1252 byte FC; the hex escape ends there only because the next letter, s, is
// no hex digit.
const std::string kKey = "Schl\xFCssel1";

// In read, nullopt means that there is no such entry, while an empty string is an entry without a
// value. The name also becomes part of the test's name, so it must be unique and hold only letters
// and digits.
struct IniCase {
    const char* name;
    std::string content;
    std::optional<std::string> read;  // value of Section / Schlüssel1
    std::string afterWrite;           // content after writing Schlüssel1=1
};

// A failing case is printed by its name, its contents escaped by sameBytes where they differ.
void PrintTo(const IniCase& c, std::ostream* out) { *out << c.name; }

class IniTextTest : public testing::TestWithParam<IniCase> {};

TEST_P(IniTextTest, ReadsAndWritesOnlyItsOwnLine) {
    const IniCase& c = GetParam();
    EXPECT_EQ(findValue(c.content, "Section", kKey), c.read);
    const std::string written = withValue(c.content, "Section", kKey, "1");
    EXPECT_TRUE(sameBytes(written, c.afterWrite));
    EXPECT_EQ(findValue(written, "Section", kKey), "1");
}

// A replaced line keeps its own line end but takes the caller's spelling of the key and loses
// blanks and quotes: "  schlüssel1 = "7" " before LF becomes "Schlüssel1=1" before LF. An added
// line ends in CR LF whatever the others use, and goes behind the section's last line that is not
// blank, so after a=1 and before the two empty lines ahead of [Next]. Of repeated sections and
// keys only the first is read and changed. The s suffix keeps the zero bytes that a plain literal
// would be cut at.
INSTANTIATE_TEST_SUITE_P(
    Files, IniTextTest,
    testing::Values(
        IniCase{"Empty", "", std::nullopt, "[Section]\r\n" + kKey + "=1\r\n"},
        IniCase{"MissingSection", "[Other]\r\na=1\r\n", std::nullopt,
                "[Other]\r\na=1\r\n[Section]\r\n" + kKey + "=1\r\n"},
        IniCase{"NoFinalLineBreak", "[Other]\na=1", std::nullopt,
                "[Other]\na=1\r\n[Section]\r\n" + kKey + "=1\r\n"},
        IniCase{"NoSectionsAtAll", kKey + "=1\n", std::nullopt, kKey + "=1\n[Section]\r\n" + kKey + "=1\r\n"},
        IniCase{"ReplaceInPlace", "[Section]\r\n" + kKey + "=7\r\nb=2\r\n", "7",
                "[Section]\r\n" + kKey + "=1\r\nb=2\r\n"},
        IniCase{"CarriageReturnsOnly", "[Section]\r" + kKey + "=7\rb=2\r", "7",
                "[Section]\r" + kKey + "=1\rb=2\r"},
        IniCase{"MixedLineEnds", "[Section]\n" + kKey + "=7\r\rb=2", "7", "[Section]\n" + kKey + "=1\r\rb=2"},
        IniCase{"ByteOrderMark", "\xEF\xBB\xBF[Section]\r\n" + kKey + "=7\r\n", "7",
                "\xEF\xBB\xBF[Section]\r\n" + kKey + "=1\r\n"},
        IniCase{"BlanksCaseAndQuotes", "[ section ]\n  schl\xFCssel1 = \"7\" \n", "7",
                "[ section ]\n" + kKey + "=1\n"},
        IniCase{"UpperCaseUmlaut", "[SECTION]\nSCHL\xDCSSEL1=7\n", "7", "[SECTION]\n" + kKey + "=1\n"},
        IniCase{"SingleQuotes", "[Section]\n" + kKey + "='7'\n", "7", "[Section]\n" + kKey + "=1\n"},
        IniCase{"UnmatchedQuote", "[Section]\n" + kKey + "=\"7\n", "\"7", "[Section]\n" + kKey + "=1\n"},
        IniCase{"EmptyValue", "[Section]\n" + kKey + "=\n", "", "[Section]\n" + kKey + "=1\n"},
        IniCase{"EmptyQuotedValue", "[Section]\n" + kKey + "=\"\"\n", "", "[Section]\n" + kKey + "=1\n"},
        IniCase{"FirstSectionAndKeyWin",
                "[Section]\n" + kKey + "=7\n" + kKey + "=8\n[Section]\n" + kKey + "=9\n", "7",
                "[Section]\n" + kKey + "=1\n" + kKey + "=8\n[Section]\n" + kKey + "=9\n"},
        IniCase{"CommentIsNoEntry", "[Section]\n;" + kKey + "=7\n", std::nullopt,
                "[Section]\n;" + kKey + "=7\n" + kKey + "=1\r\n"},
        IniCase{"KeyWithoutEquals", "[Section]\n" + kKey + "\n", std::nullopt,
                "[Section]\n" + kKey + "\n" + kKey + "=1\r\n"},
        IniCase{"AddAfterLastEntryBeforeBlankLines", "[Section]\na=1\n\n\n[Next]\nb=2\n", std::nullopt,
                "[Section]\na=1\n" + kKey + "=1\r\n\n\n[Next]\nb=2\n"},
        IniCase{"AddToSectionAtEndWithoutLineBreak", "[Section]\na=1", std::nullopt,
                "[Section]\na=1\r\n" + kKey + "=1\r\n"},
        IniCase{"NulBytesAndGarbage", "\0\xFF\x80garbage\r\n[Section]\r\nx=\0\x01\r\n"s, std::nullopt,
                "\0\xFF\x80garbage\r\n[Section]\r\nx=\0\x01\r\n"s + kKey + "=1\r\n"}),
    [](const testing::TestParamInfo<IniCase>& param) { return std::string(param.param.name); });

TEST(IniText, ReadsAtMost2047CharactersOfAValue) {
    const std::string content = "[Section]\n" + kKey + "=" + std::string(5000, 'x') + "\n";
    EXPECT_EQ(findValue(content, "Section", kKey), std::string(2047, 'x'));
}

TEST(IniText, AWriteIntoATenMegabyteFileAddsOnlyItsLine) {
    std::string content = "[Section]\r\n";
    for (int i = 0; content.size() < 10'000'000; ++i)
        content += "Eintrag" + std::to_string(i) + "=" + std::string(80, 'w') + "\r\n";
    // The only section holds about 105,000 entries and none is the key, so the search has to pass
    // them all before the line can be added at the end.
    const std::string written = withValue(content, "Section", kKey, "1");
    EXPECT_TRUE(sameBytes(written, content + kKey + "=1\r\n"));
}

TEST(IniText, NamesCompareWithoutRegardToCaseInWindows1252) {
    EXPECT_TRUE(sameName("Schl\xFCssel", "SCHL\xDCSSEL"));
    // Folding case by a fixed distance would fail here: ü and Ü lie 20 hex apart, but š and Š 10
    // and ÿ and Ÿ 60. The signs F7 and D7 below do lie 20 apart and must still differ.
    EXPECT_TRUE(sameName("\x9A\xFF", "\x8A\x9F"));
    EXPECT_FALSE(sameName("\xF7", "\xD7"));  // division and multiplication signs are no letters
    EXPECT_FALSE(sameName("Section", "Sections"));
}

TEST(IniText, NamesCompareWithoutRegardToCaseInUtf8AsInWindows1252) {
    EXPECT_TRUE(sameName("Schl\xC3\xBCssel", "SCHL\xC3\x9CSSEL", Characters::Utf8));
    // ÿ is C3 BF and Ÿ is C5 B8, so even the first byte changes with the case; whole characters
    // have to be compared, not single bytes.
    EXPECT_TRUE(sameName("\xC5\xA1\xC3\xBF", "\xC5\xA0\xC5\xB8", Characters::Utf8));  // š ÿ, Š Ÿ
    EXPECT_TRUE(sameName("Schl\xFCssel", "Schl\xC3\xBCssel", Characters::Utf8));  // an older writer's byte
    EXPECT_FALSE(sameName("Schl\xC3\xBCssel", "Schl\xC3\xBCssel1", Characters::Utf8));
    EXPECT_FALSE(sameName("\xC3\xB7", "\xC3\x97", Characters::Utf8));
}

}  // namespace
}  // namespace advent::ini
