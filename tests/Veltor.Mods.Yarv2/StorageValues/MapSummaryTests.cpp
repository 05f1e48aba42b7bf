#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace MapSummaryTests {

using Bytes = std::vector<uint8_t>;

std::shared_ptr<const MapSummaryEntry> Entry(std::string first = "slot", std::vector<std::string> listA = {},
                                             std::optional<std::string> second = std::nullopt) {
    return MapSummaryEntry::Create(std::move(first), std::move(second), std::nullopt, std::string("shared"),
                                   {true, false, false, false, false, false, true}, std::nullopt, true, 0x80FF4020u,
                                   PackedCell(-1, 5, 2), {std::optional<int32_t>(3), std::nullopt, -1},
                                   std::move(listA), {"shared"});
}

std::shared_ptr<const MapSummary> Summary(std::vector<std::shared_ptr<const MapSummaryEntry>> entries = {},
                                          std::vector<std::string> categories = {}) {
    return MapSummary::Create(std::string("Map"), std::string("Author"), std::move(categories), std::string("shared"),
                              2, Int2Pair(1, 2), IntRect(0, 0, 64, 32), std::move(entries), {PackedCell(3, 4, 0)});
}

template <typename Write>
Bytes Sunk(Write write) {
    SummaryWriter::Sink sink;
    write(sink);
    return sink;
}

TEST(SummaryWriterTest, WritesThePieces) {
    EXPECT_EQ(Sunk([](auto& s) { SummaryWriter::WriteOptionalText(s, "abc"); }), (Bytes{1, 3, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(Sunk([](auto& s) { SummaryWriter::WriteOptionalText(s, std::nullopt); }), (Bytes{0}));
    EXPECT_EQ(Sunk([](auto& s) { SummaryWriter::WriteCell(s, PackedCell(-1, 5, 2)); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 2}));
    EXPECT_THROW(Sunk([](auto& s) { SummaryWriter::WriteOptionalText(s, ""); }), ArgumentError);
    EXPECT_THROW(Sunk([](auto& s) { SummaryWriter::WriteRequiredText(s, std::nullopt); }), ArgumentNullError);
    EXPECT_THROW(Sunk([](auto& s) { SummaryWriter::WriteEntry(s, nullptr); }), ArgumentError);
}

TEST(SummaryWriterTest, EntryColourGoesOutRedGreenBlueAlpha) {
    Bytes entry = Sunk([](auto& s) { SummaryWriter::WriteEntry(s, Entry().get()); });
    // The first text (9 bytes), two absent texts, "shared" (11), seven flags,
    // the absent fifth text and the eighth flag come before the colour.
    size_t at = 9 + 1 + 1 + 11 + 7 + 1 + 1;
    ASSERT_GT(entry.size(), at + 4);
    EXPECT_EQ(Bytes(entry.begin() + at, entry.begin() + at + 4), (Bytes{0xFF, 0x40, 0x20, 0x80}));
    at += 4 + 9;
    EXPECT_EQ(Bytes(entry.begin() + at, entry.begin() + at + 15),
              (Bytes{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(EncodeSummaryTest, EmptySummaryLayout) {
    auto summary = MapSummary::Create(std::string("A"), std::string("B"), {}, std::string("C"), -2, Int2Pair(1, 2),
                                      IntRect(3, 4, 5, 6), {}, {});
    Bytes expected{'N', 'H', 'R', 'M', 1, 1, 0, 0, 0};
    for (char name : {'A', 'B'}) expected.insert(expected.end(), {1, 1, 0, 0, 0, static_cast<uint8_t>(name)});
    expected.insert(expected.end(), {0, 0, 0, 0});
    expected.insert(expected.end(), {1, 1, 0, 0, 0, 'C'});
    for (int32_t v : {-2, 1, 2, 3, 4, 5, 6, 0, 0})
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    EXPECT_EQ(RecordFootprint::EncodeSummary(summary.get(), 1), expected);
}

TEST(EncodeSummaryTest, VersionChangesOnlyItsFourBytes) {
    auto summary = Summary({Entry()}, {"one", "two"});
    Bytes v1 = RecordFootprint::EncodeSummary(summary.get(), 1);
    Bytes v2 = RecordFootprint::EncodeSummary(summary.get(), 2);
    ASSERT_EQ(v1.size(), v2.size());
    for (size_t i = 0; i < v1.size(); ++i)
        if (i < 5 || i > 8) {
            EXPECT_EQ(v1[i], v2[i]) << i;
        }
    EXPECT_EQ(v2[5], 2);
    EXPECT_THROW(RecordFootprint::EncodeSummary(summary.get(), 0), ArgumentOutOfRangeError);
    EXPECT_THROW(RecordFootprint::EncodeSummary(nullptr, 1), ArgumentNullError);
    EXPECT_EQ(*RecordFootprint::Measure(summary.get(), 1), *RecordFootprint::Measure(summary.get(), 2));
}

TEST(FootprintTest, RepeatedTextsCountOnce) {
    auto summary = Summary({Entry("slot", {"\xC3\xA9"}), Entry("slot", {}, std::string("shared"))}, {"shared"});
    auto footprint = RecordFootprint::Measure(summary.get(), 1);
    // Map, Author, shared, slot, é.
    EXPECT_EQ(footprint->TextCount(), 5);
    EXPECT_EQ(footprint->TextBytes(), 3 + 6 + 6 + 4 + 2);
    EXPECT_EQ(footprint->EncodedLength(),
              static_cast<int64_t>(RecordFootprint::EncodeSummary(summary.get(), 1).size()));

    std::vector<std::optional<std::string>> visited;
    RecordFootprint::VisitTexts(*Summary({Entry("slot", {"x"})}, {"cat"}),
                                [&](const std::optional<std::string>& t) { visited.push_back(t); });
    const std::vector<std::optional<std::string>> expected{
        "Map", "Author", "cat", "shared", "slot", std::nullopt, std::nullopt, "shared", std::nullopt, "x", "shared"};
    EXPECT_EQ(visited, expected);
}

TEST(FootprintTest, BoundsAreInclusive) {
    EXPECT_NO_THROW(RecordFootprint::Create(67108864, 33554432, 262144));
    struct Case {
        int64_t length;
        int64_t bytes;
        int32_t count;
        const char* param;
    };
    const Case cases[] = {
        {67108865, 0, 0, "encodedLength"}, {0, 33554433, 0, "textBytes"}, {0, 0, 262145, "textCount"},
        {-1, 0, 0, "encodedLength"},       {0, -1, 0, "textBytes"},       {0, 0, -1, "textCount"},
        {-1, -1, -1, "encodedLength"},
    };
    for (const Case& c : cases) {
        try {
            RecordFootprint::Create(c.length, c.bytes, c.count);
            ADD_FAILURE() << c.param;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(MapSummaryTest, RefusesWhatCouldNotBeReadBack) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<std::string> sixtyThree(63, "t");
    std::vector<std::string> sixtyFour;
    for (int i = 0; i < 64; ++i) sixtyFour.push_back("c" + std::to_string(i));
    const Case accepted[] = {
        {"63 texts a list", [&] { Entry("slot", sixtyThree); }},
        {"64 categories", [&] { Summary({}, sixtyFour); }},
        {"63 entries", [&] { Summary(std::vector(63, Entry())); }},
        {"65536 bytes", [&] { Entry(std::string(65536, 'x')); }},
    };
    for (const Case& c : accepted) EXPECT_NO_THROW(c.make()) << c.name;
    sixtyFour.push_back("more");
    const Case refused[] = {
        {"64 texts a list", [&] { Entry("slot", std::vector<std::string>(64, "t")); }},
        {"65 categories", [&] { Summary({}, sixtyFour); }},
        {"64 entries", [&] { Summary(std::vector(64, Entry())); }},
        {"9 cells",
         [] {
             MapSummary::Create(std::string("M"), std::string("A"), {}, std::string("T"), 0, {}, {}, {},
                                std::vector<PackedCell>(9));
         }},
        {"65537 bytes", [] { Entry(std::string(65537, 'x')); }},
        {"empty name",
         [] { MapSummary::Create(std::string(""), std::string("A"), {}, std::string("T"), 0, {}, {}, {}, {}); }},
        {"absent name",
         [] { MapSummary::Create(std::nullopt, std::string("A"), {}, std::string("T"), 0, {}, {}, {}, {}); }},
        {"empty category", [] { Summary({}, {""}); }},
        {"empty entry text", [] { Entry("slot", {}, std::string()); }},
        {"empty list text", [] { Entry("slot", {""}); }},
        {"not UTF-8", [] { Entry("\xFF"); }},
        {"absent entry", [] { Summary({nullptr}); }},
    };
    for (const Case& c : refused) EXPECT_THROW(c.make(), ArgumentError) << c.name;
}

TEST(RecordVersionTest, OnlyOne) {
    EXPECT_NO_THROW(RequireVersion1(1));
    for (int32_t v : {0, 2, -1}) {
        try {
            RequireVersion1(v);
            ADD_FAILURE() << v;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), FormatVersionParameter);
        }
    }
}

} // namespace MapSummaryTests
