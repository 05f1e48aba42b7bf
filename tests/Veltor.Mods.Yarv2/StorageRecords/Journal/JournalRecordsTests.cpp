#include "Veltor.Mods.Yarv2/StorageRecords/Checks/ListChecks.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalEntry.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageItem.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageManifest.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/StorageTimestamp.h"

#include "../RecordBuilders.h"

#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageDurations.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <exception>
#include <unordered_set>

namespace JournalRecordsTests {

using namespace RecordBuilders;

class JournalRecordsTest : public RecordTest {};

std::shared_ptr<const JournalEntry> Entry(int64_t sequence, bool hasPrevious,
                                          const std::optional<std::string>& previous,
                                          std::vector<ItemKind> kinds = {ItemKind::Item0},
                                          std::vector<std::string> names = {"store/head"}) {
    return JournalEntry::Create(1, JournalEntryKind::Install, sequence, hasPrevious, previous, Journal(sequence), IdC(),
                                std::nullopt, kinds, names);
}

TEST(JournalHeadTest, ChecksInOrder) {
    auto head = JournalHead::Create(1, Journal(7), 7, IdC(), Hex64('a'), Hex64('b'));
    EXPECT_EQ(head->Sequence(), 7);
    EXPECT_EQ(head->JournalName(), Journal(7));
    EXPECT_THROW(JournalHead::Create(2, Journal(7), 7, IdC(), Hex64('a'), Hex64('b')), ArgumentOutOfRangeError);
    EXPECT_THROW(JournalHead::Create(1, Journal(7), -1, IdC(), Hex64('a'), Hex64('b')), ArgumentOutOfRangeError);
    EXPECT_THROW(JournalHead::Create(1, Journal(7), 8, IdC(), Hex64('a'), Hex64('b')), ArgumentError);
    EXPECT_THROW(JournalHead::Create(1, Journal(7), 7, IdP(), Hex64('a'), Hex64('b')), ArgumentError);
    EXPECT_THROW(JournalHead::Create(1, Journal(7), 7, IdC(), Hex64('a'), Hex40('b')), ArgumentError);
    auto same = JournalHead::Create(1, Journal(7), 7, IdC(), Hex64('a'), Hex64('b'));
    EXPECT_EQ(*head, *same);
    EXPECT_EQ(head->Hash(), same->Hash());
    EXPECT_NE(head->ToString().find(Journal(7)), std::string::npos);
}

TEST(JournalEntryTest, ChainsOnlyToSmallerNumbers) {
    struct Case {
        const char* what;
        int64_t sequence;
        bool hasPrevious;
        std::optional<std::string> previous;
        bool ok;
    };
    const Case cases[] = {
        {"the first entry", 0, false, std::nullopt, true},
        {"sequence 1 without a previous file", 1, false, std::nullopt, false},
        {"a previous name without the flag", 0, false, Journal(0), false},
        {"the flag without a name", 1, true, std::nullopt, false},
        {"a previous file one below", 5, true, Journal(4), true},
        {"a previous file far below", 5, true, Journal(0), true},
        {"a previous file of the same number", 5, true, Journal(5), false},
        {"a previous file above", 5, true, Journal(6), false},
        {"a previous name that is no journal name", 5, true, std::string("jn-not-a-name"), false},
        {"a previous number beyond 64 bits", 5, true, "jn" + std::string(20, '9') + "-" + std::string(31, '0') + "1",
         false},
    };
    for (const Case& c : cases) {
        auto call = [&] { return Entry(c.sequence, c.hasPrevious, c.previous); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
}

TEST(JournalEntryTest, KindsAndNames) {
    using K = ItemKind;
    struct Case {
        const char* what;
        std::vector<ItemKind> kinds;
        std::vector<std::string> names;
        bool ok;
    };
    const Case cases[] = {
        {"kinds 0, 2, 3", {K::Item0, K::Item2, K::Item3}, {"store/head"}, true},
        {"a kind twice", {K::Item2, K::Item2}, {"index/maps"}, false},
        {"kinds falling", {K::Item3, K::Item1}, {"manifest/a"}, false},
        {"no kinds", {}, {"store/head"}, false},
        {"an undefined kind", {K::Item0, static_cast<K>(5)}, {"store/head"}, false},
        {"names rising", {K::Item0}, {"store/a", "store/b"}, true},
        {"names b, a", {K::Item0}, {"store/b", "store/a"}, false},
        {"a name twice", {K::Item0}, {"store/a", "store/a"}, false},
        {"no names", {K::Item0}, {}, false},
        {"kind 1's folder without kind 1", {K::Item0}, {"manifest/a"}, false},
        {"kind 1's folder with kind 1", {K::Item0, K::Item1}, {"manifest/a", "store/a"}, true},
        {"a name that is no relative name", {K::Item0}, {"store//a"}, false},
        {"a name in no kind's folder", {K::Item0}, {"other/a"}, false},
    };
    for (const Case& c : cases) {
        auto call = [&] { return Entry(0, false, std::nullopt, c.kinds, c.names); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
}

TEST(JournalEntryTest, AtMostTheNamesTheReaderTakes) {
    std::vector<std::string> names;
    for (int i = 0; i < 4097; ++i) names.push_back(fmt::format("blobs/{:05}", i));
    EXPECT_THROW(Entry(0, false, std::nullopt, {ItemKind::Item4}, names), ArgumentOutOfRangeError);
    names.pop_back();
    EXPECT_EQ(Entry(0, false, std::nullopt, {ItemKind::Item4}, names)->Names().size(), 4096u);
}

TEST(JournalEntryTest, OtherMembers) {
    auto make = [](int32_t version, int32_t kind, const std::optional<std::string>& idP) {
        return JournalEntry::Create(version, static_cast<JournalEntryKind>(kind), 0, false, std::nullopt, Journal(0),
                                    IdC(), idP, {ItemKind::Item0}, {"store/head"});
    };
    EXPECT_EQ(make(1, 2, IdP())->IdP(), IdP());
    EXPECT_THROW(make(0, 0, std::nullopt), ArgumentOutOfRangeError);
    EXPECT_THROW(make(1, 3, std::nullopt), ArgumentOutOfRangeError);
    EXPECT_THROW(make(1, 0, IdC()), ArgumentError);
    EXPECT_EQ(*make(1, 0, std::nullopt), *make(1, 0, std::nullopt));
    EXPECT_NE(*make(1, 0, std::nullopt), *make(1, 1, std::nullopt));
}

TEST(ListChecksTest, JournalFileNamesAndKindLists) {
    // The parsed name is a view into the text, which must outlive it.
    const std::string name42 = Journal(42);
    JournalFileName parsed = ParseJournalFileName(name42, "n");
    EXPECT_EQ(parsed.Number, 42);
    EXPECT_EQ(parsed.Name, name42);
    EXPECT_THROW(ParseJournalFileName(Journal(42).substr(1), "n"), ArgumentError);
    std::string signed42 = Journal(42);
    signed42[2] = '+';
    EXPECT_THROW(ParseJournalFileName(signed42, "n"), ArgumentError);
    using K = ItemKind;
    const std::vector<ItemKind> all{K::Item0, K::Item1, K::Item2, K::Item3, K::Item4};
    EXPECT_EQ(ValidateKindList(all, "k", true, true), all);
    EXPECT_THROW(ValidateKindList({K::Item0, K::Item1}, "k", true, true), ArgumentError);
    EXPECT_TRUE(ValidateKindList({}, "k", false, false).empty());
}

std::shared_ptr<const PackageItem> Item(int32_t index, std::string name, std::string relative,
                                        ItemKind kind = ItemKind::Item1, int64_t size = 10, char digest = 'a') {
    return PackageItem::Create(index, name, relative, kind, size, Hex64(digest));
}

TEST_F(JournalRecordsTest, PackageItemBounds) {
    struct Case {
        int32_t index;
        int64_t size;
        bool ok;
    };
    const Case cases[] = {
        {0, 0, true},          {4095, 10, true},       {4096, 10, false}, {-1, 10, false},
        {0, 2147483648, true}, {0, 2147483649, false}, {0, -1, false},
    };
    for (const Case& c : cases) {
        auto call = [&] { return Item(c.index, "manifest", "a/b", ItemKind::Item1, c.size); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.index << " " << c.size;
        else
            EXPECT_THROW(call(), ArgumentOutOfRangeError) << c.index << " " << c.size;
    }
    EXPECT_THROW(Item(0, "manifest", "a/b", static_cast<ItemKind>(5)), ArgumentOutOfRangeError);
    // Known to the file layer only as another kind, or in another spelling.
    EXPECT_THROW(Item(0, "maps", "a/b", ItemKind::Item1), ArgumentError);
    EXPECT_THROW(Item(0, "Lock", "a/b", ItemKind::Item3), ArgumentError);
    EXPECT_THROW(Item(0, "x.map", "/a", ItemKind::Item4), ArgumentError);
    EXPECT_THROW(Item(0, "x.map", "a", ItemKind::Item4, 1, 'A'), ArgumentError);
}

StorageTimestamp Utc(int64_t ticks = 638000000000000000) { return StorageTimestamp::Create(ticks, 0); }

TEST_F(JournalRecordsTest, ManifestItemsAreToldApart) {
    using K = ItemKind;
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<const PackageItem>> items;
        bool ok;
    };
    const Case cases[] = {
        {"two items", {Item(0, "manifest", "a"), Item(1, "readme.txt", "b")}, true},
        {"indexes 0, 2", {Item(0, "manifest", "a"), Item(2, "readme.txt", "b")}, false},
        {"kind 4, one name, other digests",
         {Item(0, "x.map", "a", K::Item4, 1, 'a'), Item(1, "x.map", "b", K::Item4, 1, 'b')},
         true},
        {"kind 4, one digest",
         {Item(0, "x.map", "a", K::Item4, 1, 'a'), Item(1, "y.map", "b", K::Item4, 1, 'a')},
         false},
        {"kind 1, one name", {Item(0, "manifest", "a"), Item(1, "manifest", "b")}, false},
        {"one relative name, kind 1", {Item(0, "manifest", "a"), Item(1, "readme.txt", "a")}, false},
        {"one relative name, kind 4",
         {Item(0, "x.map", "a", K::Item4, 1, 'a'), Item(1, "x.map", "a", K::Item4, 1, 'b')},
         false},
        {"an absent item", {Item(0, "manifest", "a"), nullptr}, false},
        {"no items", {}, false},
    };
    for (const Case& c : cases) {
        int64_t total = 0;
        for (const auto& item : c.items) total += item ? item->Size() : 0;
        auto call = [&] { return PackageManifest::Create(1, IdP(), Utc(), c.items, total); };
        if (c.ok)
            EXPECT_NO_THROW(call()) << c.what;
        else
            EXPECT_THROW(call(), ArgumentError) << c.what;
    }
    std::vector<std::shared_ptr<const PackageItem>> many;
    for (int32_t i = 0; i < 4096; ++i)
        many.push_back(PackageItem::Create(i, "x.map", fmt::format("m/{}", i), K::Item4, 1, fmt::format("{:064x}", i)));
    EXPECT_EQ(PackageManifest::Create(1, IdP(), Utc(), many, 4096)->Items().size(), 4096u);
    many.push_back(PackageItem::Create(4095, "x.map", "m/last", K::Item4, 1, Hex64('f')));
    EXPECT_THROW(PackageManifest::Create(1, IdP(), Utc(), many, 4097), ArgumentError);
}

TEST_F(JournalRecordsTest, ManifestTotalTimestampAndDerivedTime) {
    std::vector<std::shared_ptr<const PackageItem>> items{Item(0, "manifest", "a", ItemKind::Item1, 2147483648),
                                                          Item(1, "readme.txt", "b", ItemKind::Item1, 5)};
    auto manifest = PackageManifest::Create(1, IdP(), Utc(), items, 2147483653);
    EXPECT_EQ(manifest->TotalSize(), 2147483653);
    EXPECT_EQ(manifest->DerivedTime().Ticks() - manifest->Timestamp().Ticks(), 7 * StorageDurations::TicksPerDay);
    EXPECT_EQ(manifest->DerivedTime().OffsetMinutes(), 0);
    for (int64_t total : {2147483652LL, 2147483654LL, -1LL})
        EXPECT_THROW(PackageManifest::Create(1, IdP(), Utc(), items, total), ArgumentError) << total;
    EXPECT_THROW(PackageManifest::Create(2, IdP(), Utc(), items, 2147483653), ArgumentOutOfRangeError);
    EXPECT_THROW(PackageManifest::Create(1, IdC(), Utc(), items, 2147483653), ArgumentError);
    // One hour ahead of UTC names the same instant, and is still refused.
    StorageTimestamp ahead = StorageTimestamp::Create(Utc().Ticks() + 60 * StorageTimestamp::TicksPerMinute, 60);
    EXPECT_EQ(ahead.UtcTicks(), Utc().UtcTicks());
    EXPECT_THROW(PackageManifest::Create(1, IdP(), ahead, items, 2147483653), ArgumentError);
    // Less than a week before the last date: the derived time has no value.
    try {
        PackageManifest::Create(1, IdP(), Utc(StorageTimestamp::MaxTicks - StorageDurations::First.count() + 1), items,
                                2147483653);
        ADD_FAILURE() << "a derived time past the last date";
    } catch (const ArgumentOutOfRangeError&) {
        ADD_FAILURE() << "the range error leaves only inside the argument error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "timestamp");
        EXPECT_THROW(std::rethrow_if_nested(e), ArgumentOutOfRangeError);
    }
    EXPECT_NO_THROW(PackageManifest::Create(1, IdP(), Utc(StorageTimestamp::MaxTicks - StorageDurations::First.count()),
                                            items, 2147483653));
}

TEST_F(JournalRecordsTest, ManifestEqualityAndHash) {
    auto make = [](char digest) {
        return PackageManifest::Create(1, IdP(), Utc(), {Item(0, "manifest", "a", ItemKind::Item1, 1, digest)}, 1);
    };
    EXPECT_EQ(*make('a'), *make('a'));
    EXPECT_EQ(make('a')->Hash(), make('a')->Hash());
    EXPECT_NE(*make('a'), *make('b'));
}

TEST(StorageTimestampTest, RangeAndText) {
    EXPECT_EQ(StorageTimestamp::Create(0, 0).ToString(), "0001-01-01T00:00:00.0000000+00:00");
    EXPECT_EQ(StorageTimestamp::Create(StorageTimestamp::MaxTicks, 0).ToString(), "9999-12-31T23:59:59.9999999+00:00");
    // 2000-02-29 12:34:56.5 at +05:30: a leap day.
    int64_t leap = 630873792000000000LL + 12LL * 36000000000 + 34LL * 600000000 + 56LL * 10000000 + 5000000;
    EXPECT_EQ(StorageTimestamp::Create(leap, 330).ToString(), "2000-02-29T12:34:56.5000000+05:30");
    EXPECT_EQ(StorageTimestamp::Create(leap, -60).ToString(), "2000-02-29T12:34:56.5000000-01:00");
    struct Case {
        int64_t ticks;
        int32_t offset;
    };
    const Case bad[] = {
        {-1, 0}, {StorageTimestamp::MaxTicks + 1, 0}, {0, 60}, {StorageTimestamp::MaxTicks, -60}, {leap, 841},
    };
    for (const Case& c : bad)
        EXPECT_THROW(StorageTimestamp::Create(c.ticks, c.offset), ArgumentOutOfRangeError) << c.ticks;
    EXPECT_THROW(StorageTimestamp::Create(StorageTimestamp::MaxTicks, 0).Add(1), ArgumentOutOfRangeError);
    EXPECT_THROW(StorageTimestamp::Create(0, 0).Add(INT64_MIN), ArgumentOutOfRangeError);
    EXPECT_EQ(StorageTimestamp::Create(5, 0).Add(-5).Ticks(), 0);
    const int64_t hour = 60 * StorageTimestamp::TicksPerMinute;
    EXPECT_NE(StorageTimestamp::Create(hour, 0).Hash(), StorageTimestamp::Create(hour, 60).Hash());
}

} // namespace JournalRecordsTests
