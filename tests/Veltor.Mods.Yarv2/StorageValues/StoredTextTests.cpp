/*
 * Pins down which texts may be stored, how lists of them are checked and ordered, which relative
 * paths parse, and which bytes the canonical writer puts out. Most tests walk a table of cases and
 * reduce each call to a Refusal through RefusalOf, so that accepted and refused inputs are checked
 * alike. The general list check also serves as the reference for the shorter one, which must agree
 * with it on every list in the table.
 */
#include "Veltor.Mods.Yarv2/StorageValues/CanonicalWriter.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"
#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace StoredTextTests {

// How a check ended: None is a normal return, the others stand for the exception type that was
// caught.
enum class Refusal { None, Null, Argument, Range };

// Runs the check and turns its exception into a Refusal, testing on the way that the error names
// the expected parameter. ArgumentError is caught last, so it takes only what the null and range
// handlers left. Exceptions of other types pass through and fail the test.
Refusal RefusalOf(const std::function<void()>& check, const char* param) {
    try {
        check();
        return Refusal::None;
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), param);
        return Refusal::Null;
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), param);
        return Refusal::Range;
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), param);
        return Refusal::Argument;
    }
}

TEST(StoredTextTest, ValidateTextKeepsOnlyStorableTexts) {
    struct Case {
        std::optional<std::string> text;
        bool allowAbsent;
        Refusal refusal;
    };
    // The limit is 65536 encoded bytes, not characters: 65535 letters plus a two-byte letter make
    // 65536 characters but 65537 bytes, which is out of range. An accent written as a separate
    // combining mark is refused while the composed letter passes. Allowing an absent text does not
    // allow an empty one.
    const Case cases[] = {
        {std::string("plain text"), false, Refusal::None},
        {std::string(65536, 'a'), false, Refusal::None},
        {std::string(65535, 'a') + "\xC3\xA9", false, Refusal::Range},
        {std::string(65537, 'a'), false, Refusal::Range},
        {std::string("e\xCC\x81"), false, Refusal::Argument},
        {std::string("\xC3\xA9"), false, Refusal::None},
        {std::string(""), true, Refusal::Argument},
        {std::string("a\tb"), false, Refusal::Argument},
        {std::string("a\xC2\x85"), false, Refusal::Argument},
        {std::string("a\xE2\x80\xA8"), false, Refusal::Argument},
        {std::string("\xFF"), false, Refusal::Argument},
        {std::nullopt, true, Refusal::None},
        {std::nullopt, false, Refusal::Null},
    };
    for (const Case& c : cases) {
        // Cut short so that a failing case of 65536 letters does not flood the output.
        const std::string shown = c.text ? c.text->substr(0, 12) : "(absent)";
        EXPECT_EQ(RefusalOf([&] { ValidateText(c.text, "value", c.allowAbsent); }, "value"), c.refusal) << shown;
    }
    const std::optional<std::string> text = std::string("x");
    // Both functions hand back a reference to their argument, not a copy, so the result is valid
    // only as long as the argument lives.
    EXPECT_EQ(&OptionalText(text, "value"), &text);
    EXPECT_EQ(&RequireText(text, "value"), &text);
    EXPECT_EQ(RefusalOf([] { OptionalText(std::nullopt, "value"); }, "value"), Refusal::None);
    EXPECT_EQ(RefusalOf([] { RequireText(std::optional<std::string>(), "value"); }, "value"), Refusal::Null);
    // Two bytes, one byte and two bytes: the length counts encoded bytes, though the text has
    // three letters.
    EXPECT_EQ(EncodedTextLength(std::string("\xC3\xA9t\xC3\xA9")), 5);
    EXPECT_THROW(EncodedTextLength(std::nullopt), ArgumentNullError);
}

TEST(StoredTextTest, ValidateTextListRefusesTwinsAndLongLists) {
    using List = std::vector<std::optional<std::string>>;
    // Sorting goes by encoded bytes, so the text starting with EF comes before the one starting
    // with F0. Ordering by UTF-16 units would swap these two. Four items with a limit of 4 also
    // show that the limit is inclusive.
    EXPECT_EQ(ValidateTextList(List{std::string("b"), std::string("a"), std::string("\xF0\x90\x80\x80"),
                                    std::string("\xEF\xBF\xBD")},
                               4, "names", true),
              (std::vector<std::string>{"a", "b", "\xEF\xBF\xBD", "\xF0\x90\x80\x80"}));
    EXPECT_EQ(ValidateTextList(List{std::string("b"), std::string("a")}, 2, "names", false),
              (std::vector<std::string>{"b", "a"}));
    struct Case {
        std::optional<List> list;
        int32_t maxCount;
        Refusal refusal;
    };
    // Twins are found without regard to case, so "Word" and "word" clash. A missing list is
    // refused as a plain argument error, while a missing item inside a list is refused as null.
    const Case cases[] = {
        {std::nullopt, 5, Refusal::Argument},
        {List{std::string("Word"), std::string("word")}, 5, Refusal::Argument},
        {List{std::string("word"), std::string("word")}, 5, Refusal::Argument},
        // Too long is found before the absent items are.
        {List(64), 63, Refusal::Range},
        {List(63), 63, Refusal::Null},
        {List{std::string("a\nb")}, 5, Refusal::Argument},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusalOf([&] { ValidateTextList(c.list, c.maxCount, "names", true); }, "names"), c.refusal)
            << (c.list ? c.list->size() : 0);
}

// Lists of plain lower-case ASCII take a shorter way through the checks;
// every list must come out as through the general one, in both orders.
TEST(StoredTextTest, ValidateTextsAgreesWithValidateTextList) {
    using Texts = std::vector<std::string>;
    // Among the cases are twins that are not neighbours ("b", "a", "b") and names with numbers,
    // which byte order sorts as slot-1, slot-10, slot-2.
    const Texts lists[] = {
        {},
        {"b", "a", "c"},
        {"a", "b", "c"},
        {"b", "a", "b"},
        {"a", "a"},
        {"slot-2", "slot-10", "slot-1"},
        {"b", "B", "a"},
        {"x", "Y", "z"},
        {"zeta", "\xC3\xA9t\xC3\xA9", "alpha"},
        {"a", "b\tc"},
        {"a", ""},
        // Texts are classed eight or four bytes at a time: capitals, control
        // bytes, DEL and non-ASCII at the edges of those words, and the
        // bytes just outside and inside the printable and capital ranges.
        {"abcdefgh", "abcdefgH"},
        {"abcdefghij", "abcdefghiJ"},
        {"abcd", "abcD"},
        {"abcdef", "Abcdef"},
        {"ab", "aB"},
        {"Z", "A"},
        {"@", "[", " ", "~"},
        {"a\x7F", "b"},
        {"abcdefg\x7F"},
        {"abcdefgh\x1F"},
        {"abc\x80"},
        {"abcdefgh\xC3\xA9", "abcdefgh"},
        {"\x1F"},
    };
    for (const Texts& texts : lists) {
        for (bool sort : {true, false}) {
            const std::vector<std::optional<std::string>> items(texts.begin(), texts.end());
            // A refusal leaves its optional empty because the assignment never runs. The
            // comparison below therefore holds for refused lists too, and also catches a list that
            // just one of the two accepts.
            std::optional<Texts> general, shorter;
            const Refusal generalRefusal =
                RefusalOf([&] { general = ValidateTextList(items, 63, "names", sort); }, "names");
            const Refusal shorterRefusal =
                RefusalOf([&] { shorter = ValidateTexts(texts, 63, "names", sort); }, "names");
            EXPECT_EQ(shorterRefusal, generalRefusal) << texts.size() << " texts, sort " << sort;
            EXPECT_EQ(shorter, general) << texts.size() << " texts, sort " << sort;
        }
    }
    // Agreement alone would also hold if both functions were wrong in the same way, so a few
    // results are spelled out.
    EXPECT_EQ(ValidateTexts({"b", "a"}, 2, "names", true), (Texts{"a", "b"}));
    EXPECT_EQ(ValidateTexts({"b", "a"}, 2, "names", false), (Texts{"b", "a"}));
    EXPECT_EQ(RefusalOf([] { ValidateTexts({"a", "b", "c"}, 2, "names", true); }, "names"), Refusal::Range);
}

// A path of exactly that many bytes, in segments of at most 200.
std::string PathOfBytes(std::size_t bytes) {
    std::string path;
    // The strict comparison leaves at least one byte for the last segment, so the path does not
    // end in a slash. For 4096 bytes, 20 rounds of 201 give 4020 and the tail is 76.
    while (path.size() + 201 < bytes) {
        path.append(200, 'p');
        path += '/';
    }
    path.append(bytes - path.size(), 'p');
    return path;
}

TEST(PathSegmentsTest, TryParseTakesPlainRelativePathsOnly) {
    std::optional<std::vector<std::string>> segments;
    ASSERT_TRUE(PathSegments::TryParse("maps/first.dat", segments));
    EXPECT_EQ(segments, (std::vector<std::string>{"maps", "first.dat"}));
    const std::string segment255(255, 's');
    struct Case {
        std::string text;
        bool parses;
    };
    // A segment may have 255 bytes and the whole path 4096; one more of either fails. The text
    // with a zero byte is given its length, as a plain literal would end at that byte.
    const Case cases[] = {
        {"one", true},
        {"/a", false},
        {"a/", false},
        {"a//b", false},
        {"a/./b", false},
        {"..", false},
        {"a\\b", false},
        {"a:b", false},
        {std::string("a\0b", 3), false},
        {"a\xE2\x80\xA8", false},
        {"e\xCC\x81", false},
        {"\xC3", false},
        {"", false},
        {segment255 + "/" + segment255, true},
        {segment255 + "s", false},
        {PathOfBytes(4096), true},
        {PathOfBytes(4097), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathSegments::TryParse(c.text, segments), c.parses) << c.text.substr(0, 20);
        // The same variable is passed each time, so a failed parse must clear what an earlier
        // success left in it.
        EXPECT_EQ(segments.has_value(), c.parses) << c.text.substr(0, 20);
    }
    // An absent text is an ordinary failure to parse, not an exception.
    EXPECT_FALSE(PathSegments::TryParse(std::optional<std::string>(), segments));
}

TEST(StoredTextTest, OrdersAndDigestTexts) {
    // A prefix sorts before the longer text. The greater-than checks fix just the sign of the
    // answer, not its size.
    EXPECT_EQ(CompareEncodedOrdinal("a", "ab"), -1);
    EXPECT_GT(CompareEncodedOrdinal("b", "a"), 0);
    EXPECT_EQ(CompareEncodedOrdinal("", ""), 0);
    EXPECT_GT(CompareEncodedOrdinal("\xF0\x90\x80\x80", "\xEF\xBF\xBD"), 0);
    const std::string hex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    EXPECT_TRUE(IsHex64(hex));
    // Position 10 holds "a", so this is the same digit in upper case, and only lower case counts.
    // The next two checks try 63 and 65 digits.
    EXPECT_FALSE(IsHex64(std::string(hex).replace(10, 1, "A")));
    EXPECT_FALSE(IsHex64(hex.substr(1)));
    EXPECT_FALSE(IsHex64(hex + "0"));
}

TEST(CanonicalWriterTest, WritesLengthThenBytes) {
    MemoryStream stream;
    WriteLengthPrefixedText(stream, "abc");
    WriteInt32LittleEndian(stream, -2);
    // Reading starts at the stream's position, which the two writes have moved on.
    stream.SetPosition(0);
    // Room for 16 bytes where 11 are expected (4 + 3 + 4), so surplus output would show. The
    // resize then trims to the count that Read returned.
    std::vector<uint8_t> bytes(16);
    bytes.resize(static_cast<std::size_t>(stream.Read(std::span<uint8_t>(bytes))));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c', 0xFE, 0xFF, 0xFF, 0xFF}));
    MemoryStream untouched;
    // The text is checked before its length is written; otherwise a refusal would leave a stray
    // prefix in the stream.
    EXPECT_THROW(WriteLengthPrefixedText(untouched, "\xFF"), ArgumentError);
    EXPECT_EQ(untouched.Length(), 0);
}

} // namespace StoredTextTests
