/*
 * Pins the rules a map summary enforces when it is created, the bytes it is encoded to and the
 * footprint measured for it. MapSummaryEntry::Create and MapSummary::Create check, sort and then
 * fix their contents, so that whatever exists can also be encoded; SummaryWriter writes the pieces
 * and RecordFootprint assembles or measures the whole. Names are unique without regard to letter
 * case, while references between entries must match exactly. The builders at the top give valid
 * values, so that each test changes just the part it is about.
 */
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

// An entry whose second list names itself.
std::shared_ptr<const MapSummaryEntry> Entry(std::string first = "slot", std::vector<std::string> listA = {},
                                             std::optional<std::string> second = std::nullopt) {
    // The name is copied before the call below moves it away. Because the list names the entry
    // itself, the reference can be resolved in whichever summary the entry is put.
    std::vector<std::string> listB{first};
    return MapSummaryEntry::Create(std::move(first), std::move(second), std::nullopt, std::string("shared"),
                                   {true, false, false, false, false, false, true}, std::nullopt, true, 0x80FF4020u,
                                   PackedCell(5, 2, 0), {std::optional<int32_t>(3), std::nullopt, -1}, std::move(listA),
                                   std::move(listB));
}

// The names e0, e1 and so on differ, since a summary refuses two entries of the same name and a
// test of the count would fail for the wrong reason.
std::vector<std::shared_ptr<const MapSummaryEntry>> Entries(int count) {
    std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
    for (int i = 0; i < count; ++i) entries.push_back(Entry("e" + std::to_string(i)));
    return entries;
}

std::vector<std::string> Texts(const std::string& prefix, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
    return texts;
}

std::shared_ptr<const MapSummary> Summary(std::vector<std::shared_ptr<const MapSummaryEntry>> entries = {},
                                          std::vector<std::string> categories = {}) {
    // The 64 by 32 bounds contain both the ground cell (3, 4) and the cell (5, 2) that Entry uses,
    // so neither gets in the way of a test about something else.
    return MapSummary::Create(std::string("Map"), std::string("Author"), std::move(categories), std::string("shared"),
                              0, Int2Pair(64, 32), IntRect(0, 0, 64, 32), std::move(entries), {PackedCell(3, 4, 0)});
}

// Runs one writer function on an empty sink and returns the bytes. An exception passes through, so
// a refusal can be tested with the same helper.
template <typename Write>
Bytes Sunk(Write write) {
    SummaryWriter::Sink sink;
    write(sink);
    return sink;
}

// A text is a presence byte 1, a 32-bit little-endian byte count and the bytes; an absent one is a
// single 0. An empty text is refused rather than written with a count of 0. A cell takes nine
// bytes: two 32-bit numbers and one byte for the layer.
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
    // The colour is held as 0x80FF4020 with alpha in the top byte, and alpha moves to the end when
    // written: FF, 40, 20, 80.
    EXPECT_EQ(Bytes(entry.begin() + at, entry.begin() + at + 4), (Bytes{0xFF, 0x40, 0x20, 0x80}));
    // Steps over the four colour bytes and the nine bytes of the cell, from 31 to 44. Three
    // optional numbers follow, five bytes each: an absent one keeps its four zero bytes, unlike an
    // absent text, which shrinks to one byte.
    at += 4 + 9;
    EXPECT_EQ(Bytes(entry.begin() + at, entry.begin() + at + 15),
              (Bytes{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Spells out the whole encoding by hand: 9 header bytes, two texts of 6, an empty category count
// of 4, another text of 6 and nine 32-bit numbers, 67 bytes in total. The bounds are valid because
// 3 + 5 = 8 stays within the width 9 and 4 + 6 = 10 just reaches the height 10.
TEST(EncodeSummaryTest, EmptySummaryLayout) {
    auto summary = MapSummary::Create(std::string("A"), std::string("B"), {}, std::string("C"), 1, Int2Pair(9, 10),
                                      IntRect(3, 4, 5, 6), {}, {});
    Bytes expected{'N', 'H', 'R', 'M', 1, 1, 0, 0, 0};
    for (char name : {'A', 'B'}) expected.insert(expected.end(), {1, 1, 0, 0, 0, static_cast<uint8_t>(name)});
    expected.insert(expected.end(), {0, 0, 0, 0});
    expected.insert(expected.end(), {1, 1, 0, 0, 0, 'C'});
    // The grid type, the size and the bounds, then the counts of the two empty lists, each with
    // its lowest byte first. The cast to unsigned comes before the shift so that the bytes are
    // taken from a plain bit pattern.
    for (int32_t v : {1, 9, 10, 3, 4, 5, 6, 0, 0})
        for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    EXPECT_EQ(RecordFootprint::EncodeSummary(summary.get(), 1), expected);
}

// The version sits in bytes 5 to 8, and the rest of the encoding must not depend on it. For this
// reason the footprints measured for versions 1 and 2 are equal as well, compared by value and not
// by pointer.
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
    // "shared" appears as the category, as the summary's own text, in both entries' fourth text
    // and as the second entry's second text, yet it counts once. The text \xC3\xA9 links the first
    // entry's list to the second entry's name and counts as two bytes, not as one character.
    auto summary = Summary({Entry("slot", {"\xC3\xA9"}), Entry("\xC3\xA9", {}, std::string("shared"))}, {"shared"});
    auto footprint = RecordFootprint::Measure(summary.get(), 1);
    // Map, Author, shared, slot, é.
    EXPECT_EQ(footprint->TextCount(), 5);
    EXPECT_EQ(footprint->TextBytes(), 3 + 6 + 6 + 4 + 2);
    // Unlike the text count, the encoded length includes each repetition, so it has to match the
    // size of a real encoding.
    EXPECT_EQ(footprint->EncodedLength(),
              static_cast<int64_t>(RecordFootprint::EncodeSummary(summary.get(), 1).size()));

    std::vector<std::optional<std::string>> visited;
    // Visiting does not remove repetitions and reports absent texts as nullopt: four texts of the
    // summary, the entry's five in order, then its first and second list. The summary is a
    // temporary that ends with this statement, so the callback keeps copies.
    RecordFootprint::VisitTexts(*Summary({Entry("slot", {"slot"})}, {"cat"}),
                                [&](const std::optional<std::string>& t) { visited.push_back(t); });
    const std::vector<std::optional<std::string>> expected{
        "Map", "Author", "cat", "shared", "slot", std::nullopt, std::nullopt, "shared", std::nullopt, "slot", "slot"};
    EXPECT_EQ(visited, expected);
}

// The three largest values pass together, and one more in any of them is refused by name. The last
// row is wrong in all three and names encodedLength, which is therefore checked first.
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
    const std::vector<std::string> sixtyThree = Texts("t", 63);
    std::vector<std::string> sixtyFour = Texts("c", 64);
    // These rows sit exactly on the limits, and the refused rows for lists, categories, entries
    // and text length go one above. The text limit counts bytes: 65536 pass and 65537 do not.
    const Case accepted[] = {
        {"63 texts a list", [&] { Entry("slot", sixtyThree); }},
        {"64 categories", [&] { Summary({}, sixtyFour); }},
        {"63 entries", [&] { Summary(Entries(63)); }},
        {"65536 bytes", [&] { Entry(std::string(65536, 'x')); }},
    };
    for (const Case& c : accepted) EXPECT_NO_THROW(c.make()) << c.name;
    // The lambdas capture this vector by reference and read it when they run. The accepted loop
    // has to be finished by now, having seen 64 categories; from here on the refused row sees 65.
    sixtyFour.push_back("more");
    const Case refused[] = {
        {"64 texts a list", [&] { Entry("slot", Texts("t", 64)); }},
        {"65 categories", [&] { Summary({}, sixtyFour); }},
        {"64 entries", [&] { Summary(Entries(64)); }},
        {"9 cells",
         [] {
             // Nine different cells, x from 0 to 8 in a 16 by 16 map, so neither a repeated cell
             // nor one outside the bounds can cause the refusal, only their number.
             std::vector<PackedCell> cells;
             for (int32_t x = 0; x < 9; ++x) cells.push_back(PackedCell(x, 0));
             MapSummary::Create(std::string("M"), std::string("A"), {}, std::string("T"), 0, Int2Pair(16, 16),
                                IntRect(0, 0, 16, 16), {}, cells);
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
    // ArgumentError also matches the errors derived from it, so this loop checks that creation is
    // refused, not which kind of argument error it is.
    for (const Case& c : refused) EXPECT_THROW(c.make(), ArgumentError) << c.name;
}

// A bare entry: a name, an optional cell, the first list and a second flag.
std::shared_ptr<const MapSummaryEntry> Slot(std::string name, std::vector<std::string> listA = {},
                                            PackedCell cell = MapSummaryEntry::NoCell, bool flagged = false,
                                            std::vector<std::string> listB = {}) {
    // The optional texts stay absent and the numbers empty, which leaves the name, the lists, the
    // cell and the second of the seven flags as the only things a test can vary.
    return MapSummaryEntry::Create(std::move(name), std::nullopt, std::nullopt, std::nullopt,
                                   {false, flagged, false, false, false, false, false}, std::nullopt, false, 0, cell,
                                   {}, std::move(listA), std::move(listB));
}

std::shared_ptr<const MapSummary> Shaped(int32_t gridType, Int2Pair size, IntRect bounds,
                                         std::vector<PackedCell> cells = {},
                                         std::vector<std::shared_ptr<const MapSummaryEntry>> entries = {}) {
    // The texts are fixed and valid, so a refusal has to come from the grid type, the size, the
    // bounds, the cells or the entries.
    return MapSummary::Create(std::string("M"), std::string("A"), {}, std::string("T"), gridType, size, bounds,
                              std::move(entries), std::move(cells));
}

// Create sorts what it is given, so callers may pass any order but must not rely on getting it
// back. The sort compares UTF-8 bytes, where z (7A) comes before C3, EF and F0. A comparison by
// UTF-16 units would instead put U+10000 before U+FFFD, because its first surrogate is D800.
TEST(MapSummaryTest, EntriesAndListsComeBackSortedAndUnique) {
    auto summary = Shaped(0, Int2Pair(8, 8), IntRect(0, 0, 8, 8), {},
                          {Slot("Bravo", {}, MapSummaryEntry::NoCell, true), Slot("Alpha", {"Charlie", "Alpha"}),
                           Slot("Charlie", {}, MapSummaryEntry::NoCell, true, {"Bravo"})});
    ASSERT_EQ(summary->Entries().size(), 3u);
    EXPECT_EQ(*summary->Entries()[0]->FirstText(), "Alpha");
    EXPECT_EQ(*summary->Entries()[1]->FirstText(), "Bravo");
    EXPECT_EQ(summary->Entries()[0]->FirstList(), (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(summary->FlaggedEntryCount(), 2);
    EXPECT_EQ(Slot("a", {"c", "a", "b"})->FirstList(), (std::vector<std::string>{"a", "b", "c"}));
    // Byte order: U+00E9 after every ASCII text, U+10000 after U+FFFD.
    EXPECT_EQ(Slot("a", {"\xF0\x90\x80\x80", "\xEF\xBF\xBD", "\xC3\xA9", "z"})->FirstList(),
              (std::vector<std::string>{"z", "\xC3\xA9", "\xEF\xBF\xBD", "\xF0\x90\x80\x80"}));
    // Sorting keeps capitals and small letters apart, but uniqueness ignores the difference, so
    // these two count as one name.
    EXPECT_THROW(Shaped(0, Int2Pair(8, 8), IntRect(0, 0, 8, 8), {}, {Slot("Alpha"), Slot("ALPHA")}), ArgumentError);
    // Twins of names without capitals, and which of a twin and an absent
    // entry is reported: the one met first.
    const struct {
        std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
        std::string message;
    } refusals[] = {
        {{Slot("bravo"), Slot("alpha"), Slot("bravo")}, "same name"},
        {{Slot("alpha"), Slot("alpha"), nullptr}, "same name"},
        {{Slot("alpha"), Slot("bravo"), Slot("charlie"), Slot("bravo")}, "same name"},
        {{Slot("alpha"), nullptr, Slot("alpha")}, "cannot be absent"},
        {{Slot("alpha"), Slot("b\xC3\xA9ta"), Slot("B\xC3\xA9TA")}, "same name"},
    };
    // The messages are compared because both faults raise the same error type. In the first and
    // fourth rows the twins are not neighbours, so comparing adjacent inputs would miss them. The
    // last row shows that letter case is ignored beyond ASCII too.
    for (const auto& refusal : refusals) {
        try {
            Shaped(0, Int2Pair(8, 8), IntRect(0, 0, 8, 8), {}, refusal.entries);
            ADD_FAILURE() << refusal.message << ": accepted";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(refusal.message), std::string::npos) << e.what();
        }
    }
    // Lists follow the same rule as entry names: a twin is refused, not dropped, whether it
    // differs in case or not.
    EXPECT_THROW(Slot("a", {"b", "B"}), ArgumentError);
    EXPECT_THROW(Slot("a", {"b", "b"}), ArgumentError);

    // The texts are views into the entry, which must outlive them.
    const auto entry =
        MapSummaryEntry::Create(std::string("n"), std::nullopt, std::string("three"), std::nullopt, {},
                                std::string("five"), false, 0, MapSummaryEntry::NoCell, {}, {"y", "x"}, {"w"});
    // Absent texts are left out, so the second and fourth leave no gap. The first list comes out
    // sorted, x before y, and the second list follows it.
    const auto texts = entry->GetTexts();
    EXPECT_EQ(texts, (std::vector<std::string_view>{"n", "three", "five", "x", "y", "w"}));
}

TEST(MapSummaryTest, EntryReferencesMustNameEntries) {
    // The summary holds the entries a and b, and the given list goes into a. An entry may name
    // itself as well as another one.
    auto make = [](std::vector<std::string> listB) {
        return Shaped(0, Int2Pair(8, 8), IntRect(0, 0, 8, 8), {},
                      {Slot("a", {}, MapSummaryEntry::NoCell, false, std::move(listB)), Slot("b")});
    };
    EXPECT_NO_THROW(make({"a"}));
    EXPECT_NO_THROW(make({"a", "b"}));
    EXPECT_THROW(make({"c"}), ArgumentError);
    // Names match exactly: a reference differing in case names no entry.
    EXPECT_THROW(make({"B"}), ArgumentError);
}

TEST(MapSummaryTest, GeometryAndCells) {
    // Faults in the grid type, size or bounds are range errors, while a cell that does not fit is
    // a plain argument error naming the list it came from.
    enum class Outcome { Passes, OutOfRange, BadCell };
    struct Case {
        const char* what;
        int32_t gridType;
        Int2Pair size;
        IntRect bounds;
        std::vector<PackedCell> cells;
        PackedCell entryCell;
        Outcome outcome;
    };
    const PackedCell none = MapSummaryEntry::NoCell;
    // The far edges are exclusive: in 8 by 8 the cell (7, 7) fits and (8, 1) does not. Bounds from
    // 1 with width 512 end at 513 and miss a width of 512; with width INT32_MAX the sum no longer
    // fits 32 bits and must not slip through as a negative edge. The diamond rows fit row x + y
    // and column (x - y) / 2 rounded down: (3, 2) gives column 0, whereas (2, 3) gives -1, which
    // rounding toward zero would turn into a valid 0.
    const Case cases[] = {
        {"bounds the whole of 512 by 512", 0, {512, 512}, {0, 0, 512, 512}, {}, none, Outcome::Passes},
        {"width 513", 0, {513, 512}, {0, 0, 8, 8}, {}, none, Outcome::OutOfRange},
        {"height 0", 0, {8, 0}, {0, 0, 8, 8}, {}, none, Outcome::OutOfRange},
        {"bounds 1, 0, 512, 1 on width 512", 0, {512, 512}, {1, 0, 512, 1}, {}, none, Outcome::OutOfRange},
        {"bounds at a negative X", 0, {8, 8}, {-1, 0, 2, 2}, {}, none, Outcome::OutOfRange},
        {"bounds of no width", 0, {8, 8}, {0, 0, 0, 2}, {}, none, Outcome::OutOfRange},
        {"bounds whose right edge wraps", 0, {8, 8}, {1, 0, INT32_MAX, 1}, {}, none, Outcome::OutOfRange},
        {"grid type 2", 2, {8, 8}, {0, 0, 8, 8}, {}, none, Outcome::OutOfRange},
        {"a ground cell", 0, {8, 8}, {0, 0, 8, 8}, {PackedCell(7, 7)}, none, Outcome::Passes},
        {"a cell on layer 1", 0, {8, 8}, {0, 0, 8, 8}, {PackedCell(1, 1, 1)}, none, Outcome::BadCell},
        {"a cell on the right edge", 0, {8, 8}, {0, 0, 8, 8}, {PackedCell(8, 1)}, none, Outcome::BadCell},
        {"a cell left of the bounds", 0, {8, 8}, {2, 2, 4, 4}, {PackedCell(1, 3)}, none, Outcome::BadCell},
        {"diamond cell (2, 3)", 1, {16, 16}, {0, 0, 16, 16}, {PackedCell(2, 3)}, none, Outcome::BadCell},
        {"diamond cell (3, 2)", 1, {16, 16}, {0, 0, 16, 16}, {PackedCell(3, 2)}, none, Outcome::Passes},
        // (20, 2) is map column 9, row 22: outside 16 rows.
        {"diamond cell beyond the rows", 1, {16, 16}, {0, 0, 16, 16}, {PackedCell(20, 2)}, none, Outcome::BadCell},
        {"a cell twice", 0, {8, 8}, {0, 0, 8, 8}, {PackedCell(1, 1), PackedCell(1, 1)}, none, Outcome::BadCell},
        {"an entry's cell on layer 1", 0, {8, 8}, {0, 0, 8, 8}, {}, PackedCell(1, 1, 1), Outcome::BadCell},
        {"an entry's cell outside", 0, {8, 8}, {0, 0, 8, 8}, {}, PackedCell(9, 1), Outcome::BadCell},
        {"an entry's cell inside", 0, {8, 8}, {0, 0, 8, 8}, {}, PackedCell(2, 1), Outcome::Passes},
    };
    for (const Case& c : cases) {
        // The summary always gets one entry. With NoCell as its cell it takes no part in the cell
        // checks, so the listed cells alone decide.
        auto make = [&] { return Shaped(c.gridType, c.size, c.bounds, c.cells, {Slot("s", {}, c.entryCell)}); };
        switch (c.outcome) {
        case Outcome::Passes: EXPECT_NO_THROW(make()) << c.what; break;
        case Outcome::OutOfRange: EXPECT_THROW(make(), ArgumentOutOfRangeError) << c.what; break;
        case Outcome::BadCell:
            // The range error is caught first because the wider ArgumentError handler would take
            // it as well and hide the wrong type.
            try {
                make();
                ADD_FAILURE() << c.what;
            } catch (const ArgumentOutOfRangeError&) {
                ADD_FAILURE() << c.what;
            } catch (const ArgumentError& e) {
                // No row has both a listed cell and an entry cell, so the entry cell alone tells
                // which parameter has to be blamed.
                EXPECT_EQ(e.ParamName(), c.entryCell == none ? "cells" : "entries") << c.what;
            }
            break;
        }
    }
}

TEST(MapSummaryTest, TextBudgetCountsEveryText) {
    constexpr size_t block = 65536;
    auto padded = [](std::string text, size_t size) {
        // Padding at the end keeps the names different, for instance "e1." and "e10", and brings
        // each text to the exact size.
        text.resize(size, '.');
        return text;
    };
    // Three one-byte names, 64 categories and 13 entries of full 65536-byte
    // texts (12 of five texts, one of four) make 128 blocks and 3 bytes; the
    // last entry's name is the one that is 3 bytes short, or only 2.
    auto make = [&](size_t lastNameSize) {
        std::vector<std::string> categories;
        for (int i = 0; i < 64; ++i) categories.push_back(padded("c" + std::to_string(i), block));
        // This one text is used 51 times. The budget counts it each time, whereas RecordFootprint
        // counts a repeated text once.
        const std::string filler = padded("x", block);
        std::vector<std::shared_ptr<const MapSummaryEntry>> entries;
        for (int i = 0; i < 13; ++i) {
            std::optional<std::string> fifth;
            if (i < 12) fifth = filler;
            entries.push_back(MapSummaryEntry::Create(padded("e" + std::to_string(i), i < 12 ? block : lastNameSize),
                                                      filler, filler, filler, {}, fifth, false, 0,
                                                      MapSummaryEntry::NoCell, {}, {}, {}));
        }
        return MapSummary::Create(std::string("A"), std::string("B"), std::move(categories), std::string("C"), 0,
                                  Int2Pair(1, 1), IntRect(0, 0, 1, 1), std::move(entries), {});
    };
    // 128 blocks of 65536 bytes are 8388608. With the last name 3 bytes short, the three one-byte
    // names fill the budget exactly; 2 bytes short makes 8388609, which is one too many.
    EXPECT_NO_THROW(make(block - 3));
    try {
        make(block - 2);
        ADD_FAILURE() << "8388609 bytes of text";
    } catch (const ArgumentOutOfRangeError&) {
        ADD_FAILURE() << "the budget is an argument error, not a range error";
    } catch (const ArgumentError&) {
    }
}

TEST(RecordVersionTest, OnlyOne) {
    EXPECT_NO_THROW(RequireVersion1(1));
    // Version 2 is refused here although EncodeSummary accepts it, so the two checks are not
    // interchangeable. The values next to 1 on both sides and a negative one must name the shared
    // parameter constant.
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
