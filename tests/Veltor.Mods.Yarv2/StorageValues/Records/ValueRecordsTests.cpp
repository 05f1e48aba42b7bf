#include "Veltor.Mods.Yarv2/StorageValues/Records/DigestRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryFileRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryListState.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/KeyedValue.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/LibraryOptions.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ListingResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/OptionalValue.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressReport.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/RecordWithGuid.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/RelativePath.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace ValueRecordsTests {

ProgressReport Progress(int32_t itemsDone, std::optional<int32_t> itemsTotal, int64_t bytesDone,
                        std::optional<int64_t> bytesTotal) {
    return ProgressReport(ProgressStage::Reading, ItemKind::Item4, itemsDone, itemsTotal, bytesDone, bytesTotal,
                          std::nullopt);
}

TEST(ProgressReportTest, PercentPrefersKnownBytesAndIsExact) {
    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    struct Case {
        int32_t itemsDone;
        std::optional<int32_t> itemsTotal;
        int64_t bytesDone;
        std::optional<int64_t> bytesTotal;
        std::optional<int32_t> percent;
    };
    const Case cases[] = {
        {0, std::nullopt, 3, 4, 75},
        {0, std::nullopt, 5, 4, 100},
        {1, 3, 0, 0, 33},
        {1, 3, 1, 2, 50},
        {0, std::nullopt, 0, std::nullopt, std::nullopt},
        {0, 0, 7, 0, std::nullopt},
        {2, 3, 0, std::nullopt, 66},
        {0, std::nullopt, big - 1, big, 99},
        {0, std::nullopt, big, big, 100},
        {0, std::nullopt, big / 100 + 1, big, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Progress(c.itemsDone, c.itemsTotal, c.bytesDone, c.bytesTotal).Percent(), c.percent)
            << c.itemsDone << " " << c.bytesDone;
    }
}

TEST(ProgressReportTest, ConstructionChecksMembersInOrder) {
    EXPECT_NO_THROW(Progress(0, std::nullopt, 0, std::nullopt));
    struct Case {
        const char* param;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"stage", [] { ProgressReport(static_cast<ProgressStage>(99), static_cast<ItemKind>(9), -1, -1, -1, -1, ""); }},
        {"entry", [] { ProgressReport(ProgressStage::Starting, static_cast<ItemKind>(5), -1, -1, -1, -1, ""); }},
        {"itemsDone", [] { Progress(-1, -1, 0, std::nullopt); }},
        {"itemsTotal", [] { Progress(0, -1, -1, std::nullopt); }},
        {"bytesDone", [] { Progress(0, std::nullopt, -1, -1); }},
        {"bytesTotal", [] { Progress(0, std::nullopt, 0, -1); }},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    try {
        ProgressReport(ProgressStage::Starting, std::nullopt, 0, std::nullopt, 0, std::nullopt, std::string("a/b"));
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "subject");
    }
    const ProgressReport a = Progress(1, 2, 3, 4);
    EXPECT_EQ(a, Progress(1, 2, 3, 4));
    EXPECT_EQ(a.Hash(), Progress(1, 2, 3, 4).Hash());
    EXPECT_NE(a, Progress(1, std::nullopt, 3, 4));
}

TEST(KeyedValueTest, PathsAreCheckedAndKeysOrderByNumberThenBytes) {
    EXPECT_THROW(KeyedValue(-1, "a"), ArgumentOutOfRangeError);
    for (const char* bad : {"", "/a", "a/", "a//b", "a/../b", "./a", "a\\b"}) {
        try {
            KeyedValue(0, bad);
            ADD_FAILURE() << bad;
        } catch (const ArgumentOutOfRangeError&) {
            ADD_FAILURE() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "path") << bad;
        }
    }
    std::vector<KeyedValue> keys{KeyedValue(2, "a"),
                                 KeyedValue(1, "z"),
                                 KeyedValue(1, "b/c"),
                                 KeyedValue(1, "B"),
                                 KeyedValue(1, "\xF0\x90\x80\x80"),
                                 KeyedValue(1, "\xEF\xBF\xBD")};
    std::stable_sort(keys.begin(), keys.end());
    // Byte order: U+FFFD before U+10000, unlike UTF-16 order.
    const std::vector<KeyedValue> sorted{KeyedValue(1, "B"),
                                         KeyedValue(1, "b/c"),
                                         KeyedValue(1, "z"),
                                         KeyedValue(1, "\xEF\xBF\xBD"),
                                         KeyedValue(1, "\xF0\x90\x80\x80"),
                                         KeyedValue(2, "a")};
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(KeyedValue(3, "x/y").Hash(), KeyedValue(3, "x/y").Hash());
    EXPECT_NE(KeyedValue(3, "x/y"), KeyedValue(3, "x/Y"));
    EXPECT_EQ(KeyedValue().CompareTo(KeyedValue()), 0);
    EXPECT_LT(KeyedValue(), KeyedValue(0, "a"));
    // An absent path hashes like the empty text.
    EXPECT_EQ(RelativePath().Hash(), std::hash<std::string_view>{}(""));
}

TEST(EntryFileRecordTest, NameMustBeTheLastSegment) {
    const KeyedValue location(4, "one/two/three.dat");
    auto record = EntryFileRecord::Create(location, std::string("three.dat"), EntryKind::File, 12, true);
    EXPECT_EQ(record->Name(), "three.dat");
    EXPECT_NE(record->ToString().find("Flag = True"), std::string::npos);
    EXPECT_EQ(*record, *EntryFileRecord::Create(location, std::string("three.dat"), EntryKind::File, 12, true));
    EXPECT_NE(*record, *EntryFileRecord::Create(location, std::string("three.dat"), EntryKind::File, 12, false));

    struct Case {
        const char* param;
        KeyedValue location;
        std::optional<std::string> name;
        EntryKind type;
        std::optional<int64_t> size;
        bool nullError;
    };
    const Case cases[] = {
        {"location", KeyedValue(), std::nullopt, static_cast<EntryKind>(9), -1, false},
        {"type", location, std::nullopt, static_cast<EntryKind>(9), -1, false},
        {"name", location, std::nullopt, EntryKind::File, -1, true},
        {"name", location, std::string("two"), EntryKind::File, -1, false},
        {"name", location, std::string("a:b"), EntryKind::File, -1, false},
        {"size", location, std::string("three.dat"), EntryKind::Directory, -1, false},
    };
    for (const Case& c : cases) {
        try {
            EntryFileRecord::Create(c.location, c.name, c.type, c.size, false);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentNullError& e) {
            EXPECT_TRUE(c.nullError) << c.param;
            EXPECT_EQ(e.ParamName(), c.param);
        } catch (const ArgumentError& e) {
            EXPECT_FALSE(c.nullError) << c.param;
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(OptionalValueTest, AbsentValueRefusesReadingButPrints) {
    auto none = OptionalValue::None();
    EXPECT_EQ(none->Kind(), OptionalKind::Absent);
    EXPECT_THROW(none->Value(), InvalidOperationError);
    EXPECT_EQ(none->ToString(), "OptionalValue { Kind = Absent }");
    EXPECT_THROW(OptionalValue::Some(nullptr), ArgumentNullError);
    ObjectRef marker = NewMarker();
    auto some = OptionalValue::Some(marker);
    EXPECT_EQ(some->Value(), marker);
    EXPECT_NE(some->ToString().find("Value = "), std::string::npos);
    EXPECT_EQ(*some, *OptionalValue::Some(marker));
    EXPECT_NE(*some, *OptionalValue::Some(NewMarker()));
    EXPECT_EQ(*none, *OptionalValue::None());
}

TEST(DigestRefTest, OnlyLowerCaseDigestsOfKnownKinds) {
    const std::string digest(64, 'c');
    EXPECT_EQ(DigestRef::Create(digest, 3)->Kind(), 3);
    EXPECT_THROW(DigestRef::Create(std::nullopt, 1), ArgumentNullError);
    for (const std::string& bad : {std::string(64, 'C'), std::string(63, 'c'), std::string(65, 'c'),
                                   std::string(63, 'c') + "g", std::string()}) {
        try {
            DigestRef::Create(bad, 1);
            ADD_FAILURE() << bad;
        } catch (const ArgumentNullError&) {
            ADD_FAILURE() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "digest");
        }
    }
    EXPECT_THROW(DigestRef::Create(digest, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(DigestRef::Create(digest, 4), ArgumentOutOfRangeError);
}

TEST(EntryListStateTest, ListsAreCopiedAndEmptyOnesShared) {
    std::vector<std::string> names{"a", "b"};
    const EntryListState state(2, 2, 0, 1, names, std::vector<std::string>{}, std::vector<std::string>{});
    names.push_back("c");
    EXPECT_EQ(state.FirstList().size(), 2u);
    EXPECT_EQ(&state.SecondList(), &state.ThirdList());
    EXPECT_EQ(&state.SecondList(), EntryListState::EmptyList().get());
    EXPECT_TRUE(state.IsABComplete());
    EXPECT_TRUE(EntryListState(2, 1, 0, 0, names, names, names).IsAComplete());
    EXPECT_FALSE(EntryListState(2, 1, 0, 0, names, names, names).IsABComplete());
    EXPECT_THROW(EntryListState(0, 0, 0, 0, names, std::nullopt, names), ArgumentNullError);
}

TEST(ListingResultTest, NeedsItemsAndSource) {
    ObjectRef source = NewMarker();
    const ListingResult listing(ListingResult::Items{}, source, 3, 4, nullptr);
    EXPECT_TRUE(listing.Entries().empty());
    EXPECT_EQ(listing.Values(), std::make_pair(int64_t{3}, int64_t{4}));
    EXPECT_THROW(ListingResult(std::nullopt, source, 0, 0, nullptr), ArgumentNullError);
    EXPECT_THROW(ListingResult(ListingResult::Items{}, nullptr, 0, 0, nullptr), ArgumentNullError);
}

TEST(LibraryOptionsTest, PropertiesAreCopiedAndCaseBlind) {
    std::map<std::string, ObjectRef> properties{{"Mode", NewMarker()}};
    const LibraryOptions options = LibraryOptions::Create(7, std::nullopt, &properties);
    properties["Other"] = NewMarker();
    EXPECT_EQ(options.First(), 0);
    EXPECT_EQ(options.Second(), 7);
    EXPECT_EQ(options.Name(), "");
    EXPECT_EQ(options.PropertyMap().size(), 1u);
    EXPECT_EQ(options.PropertyMap().count("MODE"), 1u);
    EXPECT_TRUE(LibraryOptions(1, 2, "n", nullptr, nullptr).PropertyMap().empty());
    const std::map<std::string, ObjectRef> twins{{"key", NewMarker()}, {"KEY", NewMarker()}};
    EXPECT_THROW(LibraryOptions(1, 2, "n", nullptr, &twins), ArgumentError);
}

TEST(RecordWithGuidTest, EqualityComparesEveryIdentifierByte) {
    std::array<uint8_t, 16> bytes{};
    bytes[15] = 1;
    const RecordWithGuid a{1, 2, StorageId(bytes), "s", std::nullopt};
    RecordWithGuid b = a;
    EXPECT_EQ(a, b);
    bytes[15] = 2;
    b.Id = StorageId(bytes);
    EXPECT_NE(a, b);
    b = a;
    b.Second = "t";
    EXPECT_NE(a, b);
}

} // namespace ValueRecordsTests
