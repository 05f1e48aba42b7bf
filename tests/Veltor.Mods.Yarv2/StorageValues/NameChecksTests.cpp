#include "Veltor.Mods.Yarv2/StorageValues/CodeUnitTests.h"
#include "Veltor.Mods.Yarv2/StorageValues/JournalName.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/TaggedName.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace NameChecksTests {

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const std::string Id = std::string(31, '0') + "1";

std::string Journal(std::string_view number, std::string_view id = Id) {
    return std::string(StorageVocabulary::JournalPrefix) + std::string(number) + "-" + std::string(id);
}

TEST(SafeNameTest, ValidateAndIsSafeAgreeWhereTheyShould) {
    struct Case {
        std::string text;
        bool valid;
        bool safe;
    };
    const Case cases[] = {
        {"two words", true, true},
        {"K\xC3\xA4se", true, true},
        {Repeat("\xC3\xA9", 127), true, true},
        {Repeat("\xC3\xA9", 200), true, false}, // 400 bytes
        {"Ke\xCC\x81", true, false},            // a decomposed accent
        {"", false, false},
        {".", false, false},
        {"..", false, false},
        {"...", true, true},
        {"a\tb", false, false},
        {"a\xE2\x80\xA8"
         "b",
         false, false}, // U+2028
        {"a/b", false, false},
        {"a\\b", false, false},
        {"a:b", false, false},
        {"a*b", false, false},
        {"bad\xFF", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.valid) {
            EXPECT_EQ(ValidateSafeName(c.text, "name"), c.text);
        } else {
            EXPECT_THROW(ValidateSafeName(c.text, "name"), ArgumentError);
        }
        EXPECT_EQ(IsSafeName(c.text), c.safe);
    }
}

TEST(SafeNameTest, AbsenceIsAllowedOnlyWhenAsked) {
    EXPECT_FALSE(ValidateSafeName(std::optional<std::string>{}, "name", true).has_value());
    EXPECT_THROW(ValidateSafeName(std::optional<std::string>{}, "name", false), ArgumentNullError);
    EXPECT_FALSE(IsSafeName(std::optional<std::string>{}));
    try {
        ValidateSafeName(std::string_view(""), "theName");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "theName");
    }
}

TEST(CodeUnitTest, ControlOrLineBreak) {
    for (char32_t c : {U'\u0000', U'\u009F', U'\u2028', U'\u2029', U'\u007F'}) EXPECT_TRUE(IsControlOrLineBreak(c));
    for (char32_t c : {U'\u00A0', U'\u202A', U'\uFFFF', U' '}) EXPECT_FALSE(IsControlOrLineBreak(c));
    EXPECT_TRUE(IsLowerHexDigit('f'));
    EXPECT_FALSE(IsLowerHexDigit('F'));
    EXPECT_FALSE(IsLowerHexDigit('g'));
}

TEST(RelativePathTest, SegmentsMustBePlain) {
    const std::string_view bad[] = {"", "/a", "a//b", "a/", "a/../b", "..", "a\\b", std::string_view("a\0b", 3)};
    for (std::string_view path : bad) EXPECT_THROW(CheckRelativePath(path, "path"), ArgumentError) << path;
    EXPECT_EQ(CheckRelativePath("a/b/c", "path"), "a/b/c");
    EXPECT_EQ(RequireRelativeName("a/...", "path"), "a/...");
    EXPECT_EQ(FileNameAfterLastSlash("a/b"), "b");
    EXPECT_EQ(FileNameAfterLastSlash("ab"), "ab");
    EXPECT_EQ(FileNameAfterLastSlash("a/"), "");
}

TEST(MarkedNameTest, NeedsTheSuffixAndASafeName) {
    std::string marked = std::string("map") + std::string(StorageVocabulary::MarkerSuffix);
    EXPECT_EQ(RequireMarkedName(marked, "name"), marked);
    EXPECT_THROW(RequireMarkedName("map", "name"), ArgumentError);
    EXPECT_THROW(RequireMarkedName("a/" + marked, "name"), ArgumentError);
}

TEST(HexTest, LowerCaseDigitsOfTheCount) {
    EXPECT_THROW(RequireLowerHex(std::string(31, 'a') + "A", 32, "id"), ArgumentError);
    EXPECT_THROW(RequireLowerHex(std::string(31, 'a'), 32, "id"), ArgumentError);
    EXPECT_THROW(RequireLowerHex(std::string(33, 'a'), 32, "id"), ArgumentError);
    EXPECT_THROW(ParseId32(std::string(32, '0'), "id"), ArgumentError);
    EXPECT_EQ(ParseId32(Id, "id"), Id);
    EXPECT_NO_THROW(RequireDigest40(std::string(40, 'b'), "d"));
    EXPECT_TRUE(IsHex64(std::string(64, 'e')));
    EXPECT_FALSE(IsHex64(std::string(64, 'E')));
    EXPECT_FALSE(IsHex64(std::string(63, 'e')));
    EXPECT_FALSE(IsHex64(std::optional<std::string>{}));
    EXPECT_TRUE(AllDecimalDigits(""));
    EXPECT_FALSE(AllDecimalDigits("12a"));
}

TEST(IdentifierTest, FormattedNamesParseBack) {
    StorageId zero;
    EXPECT_THROW(FormatId32(zero, "id"), ArgumentError);
    std::array<uint8_t, 16> bytes{};
    bytes[0] = 0xAB;
    bytes[15] = 0x01;
    EXPECT_EQ(FormatId32(StorageId(bytes), "id"), "ab" + std::string(28, '0') + "01");

    EXPECT_NO_THROW(RequireTaggedIdC(TaggedName::NewC(), "t"));
    EXPECT_NO_THROW(RequireTaggedIdP(TaggedName::NewP(), "t"));
    EXPECT_THROW(RequireTaggedIdP(TaggedName::NewC(), "t"), ArgumentError);
    EXPECT_FALSE(RequireTaggedIdPOrAbsent(std::nullopt, "t").has_value());

    for (int64_t n : {int64_t{0}, int64_t{42}, INT64_MAX}) {
        std::string name = JournalName::New(n);
        EXPECT_EQ(name.size(), 55u);
        EXPECT_EQ(ParseJournalName(name, n, "journal"), name);
    }
    EXPECT_THROW(JournalName::Format(-1, StorageId(bytes)), ArgumentOutOfRangeError);
    EXPECT_THROW(JournalName::Format(1, zero), ArgumentError);
}

TEST(JournalNameTest, RefusesEveryNearMiss) {
    const std::string good = Journal("00000000000000000007");
    EXPECT_EQ(ParseJournalName(good, 7, "journal"), good);
    const std::string cases[] = {
        good.substr(0, 54),
        good + "0",
        Journal("00000000000000000007").replace(22, 1, "_"),
        Journal("+0000000000000000007"),
        Journal(" 0000000000000000007"),
        Journal("00000000000000000008"),
        Journal("00000000000000000007", std::string(32, '0')),
        Journal("99999999999999999999"),
        "xx" + good.substr(2),
    };
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ParseJournalName(name, 7, "journal"), ArgumentError);
    }
    // The number is checked before the name is looked at.
    EXPECT_THROW(ParseJournalName("", -1, "journal"), ArgumentOutOfRangeError);
}

TEST(StoreNameTest, FixedAndHashedNames) {
    for (std::string_view name : StorageVocabulary::StoreNames) EXPECT_EQ(RequireStoreName(name, "n"), name);
    const std::string digest(40, 'c');
    EXPECT_EQ(RequireStoreName(HashedEntryName(digest), "n"), HashedEntryName(digest));
    std::string upper = HashedEntryName(digest);
    upper[StorageVocabulary::HashedPrefix.size()] = 'C';
    for (const std::string& bad : {upper, std::string("other"), HashedEntryName(digest) + "x"})
        EXPECT_THROW(RequireStoreName(bad, "n"), ArgumentError) << bad;
    EXPECT_THROW(HashedEntryName("abc"), ArgumentError);
}

TEST(StoreNameTest, ExpectedNamesByEntry) {
    using V = StorageVocabulary;
    const std::string digest(40, '7');
    struct Case {
        ItemKind entry;
        std::string key;
        std::string value;
        bool accepted;
    };
    const Case cases[] = {
        {ItemKind::Item0, std::string(V::Entry0KeyA), std::string(V::Entry0Prefix) + std::string(V::Entry0KeyA), true},
        {ItemKind::Item0, std::string(V::Entry0KeyB), std::string(V::Entry0Prefix) + std::string(V::Entry0KeyA), false},
        {ItemKind::Item0, "other", std::string(V::StoreNames[0]), false},
        {ItemKind::Item1, std::string(V::Entry1Key), std::string(V::Entry1StoreName), true},
        {ItemKind::Item2, std::string(V::Entry2KeyB), std::string(V::Entry2Prefix) + std::string(V::Entry2KeyB), true},
        {ItemKind::Item3, std::string(V::Entry3Key), std::string(V::Entry3StoreName), true},
        {ItemKind::Item3, std::string(V::Entry1Key), std::string(V::Entry3StoreName), false},
        {ItemKind::Item4, digest, HashedEntryName(digest), true},
        {ItemKind::Item4, "short", HashedEntryName(digest), false},
        {static_cast<ItemKind>(5), digest, HashedEntryName(digest), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.accepted) {
            EXPECT_EQ(RequireExpectedName(c.value, c.entry, c.key, "n"), c.value);
        } else {
            EXPECT_THROW(RequireExpectedName(c.value, c.entry, c.key, "n"), ArgumentError);
        }
    }
}

TEST(TextOrderTest, OrdinalAndEncodedOrdinalDifferAboveTheBasicPlane) {
    const std::string high = "\xEF\xBD\xA1";              // U+FF61
    const std::string supplementary = "\xF0\x9F\x98\x80"; // U+1F600
    EXPECT_EQ(CompareOrdinal(supplementary, high), -1);
    EXPECT_EQ(CompareEncodedOrdinal(supplementary, high), 1);
    EXPECT_EQ(CompareOrdinal("ab", "abc"), -1);
    EXPECT_EQ(CompareEncodedOrdinal("abc", "ab"), 1);
    EXPECT_EQ(CompareEncodedOrdinal("ab", "ab"), 0);
    EXPECT_EQ(CompareEncodedOrdinal("a", "b"), -1);
}

// The comparison looks at the first eight bytes as a word: texts that part
// inside it, at its edge, after it, or only by length, and bytes of zero
// and above 0x7F, all against the plain byte-by-byte order.
TEST(TextOrderTest, EncodedOrdinalIsTheByteOrderAtEveryLength) {
    using namespace std::string_literals;
    const std::vector<std::string> texts{
        ""s,           "a"s,         "a\0"s,      "a\0b"s,     "ab"s,
        "abc"s,        "abcd"s,      "abcde"s,    "abcdefg"s,  "abcdefgh"s,
        "abcdefgh\0"s, "abcdefghi"s, "abcdefgi"s, "abcdefhh"s, "abcd\xC3\xA9"s,
        "abcd\xFF"s,   "b"s,         "\x7F"s,     "\x80"s,     "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s};
    auto plain = [](std::string_view a, std::string_view b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        if (i < a.size() && i < b.size())
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    };
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            SCOPED_TRACE(testing::PrintToString(a) + " against " + testing::PrintToString(b));
            EXPECT_EQ(CompareEncodedOrdinal(a, b), plain(a, b));
        }
}

} // namespace NameChecksTests
