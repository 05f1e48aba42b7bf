/*
 * Checks a fixed table of entry names that can be looked up by hash under two algorithms. Creating
 * a table runs checks in turn: the number of lines, the form of each line, the order of the lines,
 * and finally a digest over the whole. The tests spoil the built-in lines one at a time and
 * compare error messages to see which check refused them.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/KnownEntryNames.h"

#include "Veltor.Mods.Common/LegacyFormats/ArchiveNameHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace KnownEntryNamesTests {

using Lines = std::vector<std::optional<std::string>>;

// Lines are optional so that a test can also pass an absent one.
Lines BuiltIn() { return Lines(KnownEntryNames::BuiltInLines.begin(), KnownEntryNames::BuiltInLines.end()); }

// Returns the text of the refusal, or "accepted". Equal texts mean the same check failed, so the
// tests need not know the wording. Exceptions of other types pass through and fail the test.
std::string MessageOf(const Lines* lines) {
    try {
        KnownEntryNames::Create(1, lines);
    } catch (const InvalidOperationError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(KnownEntryNamesTest, DefaultResolvesItsNamesUnderBothHashes) {
    const KnownEntryNames& names = KnownEntryNames::Default();
    // Default hands out one shared object, so references to it may be compared and kept.
    EXPECT_EQ(&names, &KnownEntryNames::Default());
    EXPECT_EQ(names.Version(), 1);
    EXPECT_EQ(names.Digest(), KnownEntryNames::ExpectedDigest);
    ASSERT_EQ(names.Names().size(), KnownEntryNames::NameCount);
    for (const std::string& name : names.Names()) {
        EXPECT_EQ(names.TryGetName(Common::ArchiveNameHash(name, 0), 0), name);
        EXPECT_EQ(names.TryGetName(Common::ArchiveNameHash(name, 1), 1), name);
        EXPECT_FALSE(name.starts_with(KnownEntryNames::SkippedPrefix)) << name;
    }
    const std::string& first = names.Names().front();
    std::string found;
    // Indexes other than 0 and 1 find nothing, and the output string stays empty.
    EXPECT_FALSE(names.TryGetName(Common::ArchiveNameHash(first, 0), 2, found));
    EXPECT_FALSE(names.TryGetName(Common::ArchiveNameHash(first, 1), -1, found));
    EXPECT_TRUE(found.empty());
    // A hash of the second index only is not looked for in the first.
    for (const std::string& name : names.Names()) {
        const uint32_t second = Common::ArchiveNameHash(name, 1);
        const auto inFirst = names.TryGetName(second, 0);
        if (!inFirst) {
            EXPECT_EQ(names.TryGetName(second, 1), name);
            return;
        }
    }
    FAIL() << "every algorithm-1 hash is an algorithm-0 hash too";
}

TEST(KnownEntryNamesTest, RefusesMalformedTablesBeforeHashing) {
    const std::string countMessage = MessageOf(nullptr);
    Lines fewer = BuiltIn();
    fewer.pop_back();
    Lines more = BuiltIn();
    more.push_back("zzz\tzzz\tzzz.dat");
    EXPECT_EQ(MessageOf(&fewer), countMessage);
    EXPECT_EQ(MessageOf(&more), countMessage);

    // Each call starts from a fresh copy of the built-in lines, so the spoiled tables do not
    // affect each other.
    const auto changed = [](size_t index, std::optional<std::string> line) {
        Lines lines = BuiltIn();
        lines[index] = std::move(line);
        return lines;
    };
    const std::string original(KnownEntryNames::BuiltInLines[5]);
    const Lines capital = changed(5, "B" + original.substr(1));
    const std::string lineMessage = MessageOf(&capital);
    EXPECT_NE(lineMessage, countMessage);
    // In turn: characters outside ASCII, too few fields, one tab too many, and an absent line. All
    // must fail in the same way as the capital letter.
    for (const Lines& bad : {changed(5, original + "\xC3\xA9"), changed(5, "base\tdata-only"),
                             changed(5, original.substr(0, 4) + "\t" + original.substr(4)), changed(5, std::nullopt)})
        EXPECT_EQ(MessageOf(&bad), lineMessage);

    // A repeated line is refused like a swapped pair, so the order must be strictly ascending.
    const Lines repeated = changed(6, original);
    const std::string orderMessage = MessageOf(&repeated);
    EXPECT_NE(orderMessage, lineMessage);
    EXPECT_NE(orderMessage, "accepted");
    Lines swapped = BuiltIn();
    std::swap(swapped[1], swapped[2]);
    EXPECT_EQ(MessageOf(&swapped), orderMessage);
}

TEST(KnownEntryNamesTest, AChangedLineOfTheSameFormFailsTheDigest) {
    Lines lines = BuiltIn();
    // Still lower case, still in order and still 54 names: only the digest
    // tells the table was changed.
    std::string& last = *lines.back();
    // Lengthening the last line cannot break the order, since no line follows it.
    last += "x";
    const std::string message = MessageOf(&lines);
    EXPECT_NE(message, "accepted");
    Lines fine = BuiltIn();
    EXPECT_EQ(MessageOf(&fine), "accepted");
    EXPECT_NE(MessageOf(&lines), MessageOf(nullptr));
    // The version goes into the digest too, so the same lines under another version give another
    // value.
    EXPECT_NE(KnownEntryNames::ComputeDigest(1, {}), KnownEntryNames::ComputeDigest(2, {}));
}

} // namespace KnownEntryNamesTests
