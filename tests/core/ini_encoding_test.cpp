// A Daten.ini as editors save it (Windows-1252, UTF-8 with or without a byte-order mark, UTF-16 LE):
// its doors are read, and a new door goes in the file's own encoding.
#include <gtest/gtest.h>

#include "ini_encoding.h"
#include "same_bytes.h"

namespace advent::ini {
namespace {

using namespace std::string_literals;
using testing_support::sameBytes;

// The UTF-16 LE bytes of a text given as UTF-16 units, with a byte-order mark.
std::string utf16Le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text)
        bytes.append({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    return bytes;
}

const std::string kDoor3 = "Schl\xFCssel3", kDoor5 = "Schl\xFCssel5";  // Windows-1252, as the program asks

struct EncodingCase {
    const char* name;
    std::string file;
    std::optional<std::string> door3;  // the value read for door 3
    std::string afterDoor5;            // the file after door 5 is written
};

void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class IniEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncodingTest, ReadsTheDoorsAndWritesInTheFilesOwnEncoding) {
    const EncodingCase& c = GetParam();
    const std::string_view keys[] = {kDoor3, kDoor5};
    EXPECT_EQ(findValuesInFile(c.file, "Section", keys).front(), c.door3);
    const std::string written = withValueInFile(c.file, "Section", kDoor5, "5");
    EXPECT_TRUE(sameBytes(written, c.afterDoor5));
    EXPECT_EQ(findValuesInFile(written, "Section", keys),
              (std::vector<std::optional<std::string>>{c.door3, "5"}));
    EXPECT_EQ(encodingOf(written), encodingOf(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniEncodingTest,
    testing::Values(EncodingCase{"Windows1252", "[Section]\r\nSchl\xFCssel3=3\r\n", "3",
                                 "[Section]\r\nSchl\xFCssel3=3\r\nSchl\xFCssel5=5\r\n"},
                    EncodingCase{"AsciiOnlyIsWindows1252", "[Section]\r\nx=1\r\n", std::nullopt,
                                 "[Section]\r\nx=1\r\nSchl\xFCssel5=5\r\n"},
                    EncodingCase{"Utf8", "[Section]\r\nSchl\xC3\xBCssel3=3\r\n", "3",
                                 "[Section]\r\nSchl\xC3\xBCssel3=3\r\nSchl\xC3\xBCssel5=5\r\n"},
                    EncodingCase{"Utf8UpperCase", "[SECTION]\nSCHL\xC3\x9CSSEL3=3\n", "3",
                                 "[SECTION]\nSCHL\xC3\x9CSSEL3=3\nSchl\xC3\xBCssel5=5\r\n"},
                    EncodingCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF[Section]\r\nSchl\xC3\xBCssel3=3\r\n",
                                 "3",
                                 "\xEF\xBB\xBF[Section]\r\nSchl\xC3\xBCssel3=3\r\nSchl\xC3\xBCssel5=5\r\n"},
                    EncodingCase{"Utf8ByteOrderMarkAndAsciiOnly", "\xEF\xBB\xBF", std::nullopt,
                                 "\xEF\xBB\xBF\r\n[Section]\r\nSchl\xC3\xBCssel5=5\r\n"},
                    EncodingCase{"Utf8OnlyInAForeignLine",
                                 "; Gr\xC3\xBC\xC3\x9F"
                                 "e \xE6\x97\xA5\r\n",
                                 std::nullopt,
                                 "; Gr\xC3\xBC\xC3\x9F"
                                 "e \xE6\x97\xA5\r\n[Section]\r\nSchl\xC3\xBCssel5=5\r\n"},
                    // An older writer put Windows-1252 doors into a file with a UTF-8 byte-order mark.
                    EncodingCase{"Utf8ByteOrderMarkWithAnOlderWindows1252Door",
                                 "\xEF\xBB\xBF[Section]\r\nSchl\xFCssel3=3\r\n", "3",
                                 "\xEF\xBB\xBF[Section]\r\nSchl\xFCssel3=3\r\nSchl\xC3\xBCssel5=5\r\n"},
                    EncodingCase{"Utf16Le", utf16Le(u"[Section]\r\nSchl\u00FCssel3=3\r\n"), "3",
                                 utf16Le(u"[Section]\r\nSchl\u00FCssel3=3\r\nSchl\u00FCssel5=5\r\n")},
                    EncodingCase{"Utf16LeForeignCharactersKept",
                                 utf16Le(u"; \u65E5\U0001F384\xD800!\r\n[Section]\r\n"), std::nullopt,
                                 utf16Le(u"; \u65E5\U0001F384\xD800!\r\n[Section]\r\nSchl\u00FCssel5=5\r\n")},
                    EncodingCase{"Utf16LeUnendedLastLine", utf16Le(u"[Section]\r\nSchl\u00FCssel3=\"3\""),
                                 "3",
                                 utf16Le(u"[Section]\r\nSchl\u00FCssel3=\"3\"\r\nSchl\u00FCssel5=5\r\n")}),
    [](const testing::TestParamInfo<EncodingCase>& param) { return std::string(param.param.name); });

TEST(IniEncoding, EveryUtf16LeFileComesBackByteForByte) {
    const std::string files[] = {
        utf16Le(u"\xDC00\xD800"),        // surrogates in the wrong order
        utf16Le(u"a\xD800!"),            // an unpaired surrogate
        "\xFF\xFE"s,                     // the byte-order mark alone
        utf16Le(u"\U0010FFFF\uFFFF\0"s)  // the last character, a non-character, a NUL
    };
    for (const std::string& file : files) {
        ASSERT_EQ(encodingOf(file), Encoding::Utf16Le);
        EXPECT_TRUE(sameBytes(bytesOf(textOf(file, Encoding::Utf16Le), Encoding::Utf16Le), file));
    }
}

// A file cut short after half a unit: the half reads as the unit it begins, here "[" and then
// NUL, so the line reads the same once the unit is written whole before the new door.
TEST(IniEncoding, AHalfUnitAtTheEndReadsAndIsWrittenAsTheUnitItBegins) {
    const std::string file = utf16Le(u"[S]\r\n[") + std::string(1, '\0');
    EXPECT_EQ(textOf(file, Encoding::Utf16Le), "\xEF\xBB\xBF[S]\r\n[\0"s);
    const std::string written = withValueInFile(file, "\0"s, kDoor5, "5");
    EXPECT_TRUE(sameBytes(written, utf16Le(u"[S]\r\n[\0\r\nSchl\u00FCssel5=5\r\n"s)));
    const std::string_view keys[] = {kDoor5};
    EXPECT_EQ(findValuesInFile(written, "\0"s, keys).front(), "5");
}

TEST(IniEncoding, FilesThatAreNotValidUtf8StayWindows1252) {
    EXPECT_EQ(encodingOf("Schl\xC3\xBCssel3=3\nSchl\xFCssel5=5\n"), Encoding::Windows1252);  // mixed
    EXPECT_EQ(encodingOf("\xC3"), Encoding::Windows1252);                                    // cut short
    EXPECT_EQ(encodingOf("\xED\xA0\x80"), Encoding::Windows1252);                            // a surrogate
    EXPECT_EQ(encodingOf("\xFE\xFF\0["s), Encoding::Windows1252);                            // UTF-16 BE
    EXPECT_EQ(encodingOf(""), Encoding::Windows1252);
}

TEST(IniEncoding, ValuesBeyondWindows1252ReadAsOneQuestionMarkACharacter) {
    const std::string_view keys[] = {"Name", "Preis"};
    const std::vector<std::optional<std::string>> values = {"? \xE9?", "\x80"};
    EXPECT_EQ(
        findValuesInFile("[S]\nName=\xE6\x97\xA5 \xC3\xA9\xF0\x9F\x8E\x84\nPreis=\xE2\x82\xAC\n", "S", keys),
        values);
    EXPECT_EQ(findValuesInFile(utf16Le(u"[S]\nName=\u65E5 \u00E9\U0001F384\nPreis=\u20AC\n"), "S", keys),
              values);
}

TEST(IniEncoding, AValueIsCutAt2047CharactersNotBytes) {
    std::string file = "[S]\nName=";
    for (int i = 0; i < 3000; ++i) file += "\xC3\xA9";  // é
    const std::string_view keys[] = {"Name"};
    EXPECT_EQ(findValuesInFile(file, "S", keys).front(), std::string(2047, '\xE9'));
}

}  // namespace
}  // namespace advent::ini
