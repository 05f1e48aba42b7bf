/*
 * Builds map summaries in memory, encodes them with RecordFootprint::EncodeSummary and checks what
 * MapSummaryReader::Read makes of the bytes. Summary and Entry supply valid input for the round
 * trip, while Head writes the leading fields by hand so that a test can end the data right after a
 * chosen count. Refusals go through ExpectRead, which tells invalid data from data that ends too
 * soon. Several tests patch single bytes at offsets taken from the encoder's layout, so a change
 * of that layout moves them.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Codec/MapSummaryReader.h"

#include "Veltor.Mods.Yarv2/StorageValues/MapSummary.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordFootprint.h"
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace MapSummaryReaderTests {

using namespace Veltor;
using namespace Veltor::Yarv2;
using Bytes = std::vector<uint8_t>;

// Entries slot0 ... slotN each name the first and themselves.
std::shared_ptr<const MapSummaryEntry> Entry(std::array<std::optional<int32_t>, 3> numbers = {7, std::nullopt, -1},
                                             size_t index = 0) {
    std::string name = "slot" + std::to_string(index);
    std::vector<std::string> named{"slot0"};
    if (index != 0) named.push_back(name);
    return MapSummaryEntry::Create(name, std::nullopt, std::string("b"), std::string("\xC3\xA9"),
                                   {true, false, true, false, false, false, true}, std::nullopt, true, 0x80FF4020u,
                                   PackedCell(5, 2, 0), numbers, named, {});
}

// Callers stay within 64 categories, 63 entries and 8 cells, the largest counts the reader takes.
// The index goes into the entry's name, so no two entries of a summary share one.
std::shared_ptr<const MapSummary> Summary(size_t entries, size_t cells, size_t categories) {
    std::vector<std::string> names;
    for (size_t i = 0; i < categories; ++i) names.push_back("c" + std::to_string(i));
    std::vector<PackedCell> cellList;
    for (size_t i = 0; i < cells; ++i) cellList.push_back(PackedCell(static_cast<int32_t>(i), 39, 0));
    std::vector<std::shared_ptr<const MapSummaryEntry>> entryList;
    for (size_t i = 0; i < entries; ++i) entryList.push_back(Entry({7, std::nullopt, -1}, i));
    return MapSummary::Create(std::string("Map"), std::string("Author"), names, std::string("third"), 0,
                              Int2Pair(40, 50), IntRect(0, 2, 30, 40), std::move(entryList), cellList);
}

// The bytes of a summary up to its entry count.
Bytes Head(int32_t categories) {
    SummaryWriter::Sink s(SummaryWriter::Header.begin(), SummaryWriter::Header.end());
    SummaryWriter::WriteInt32(s, 1);
    SummaryWriter::WriteRequiredText(s, std::string("A"));
    SummaryWriter::WriteRequiredText(s, std::string("B"));
    SummaryWriter::WriteUInt32(s, static_cast<uint32_t>(categories));
    // Above 64 the bytes stop at the count. InvalidDataError then shows that the count itself was
    // refused: had the reader gone on to a name, the data would have ended instead.
    if (categories > 64) return s;
    for (int32_t i = 0; i < categories; ++i) SummaryWriter::WriteRequiredText(s, "c" + std::to_string(i));
    SummaryWriter::WriteRequiredText(s, std::string("C"));
    // Seven int32 fields, as many as the number, the pair and the rectangle that Summary passes: 1
    // + 2 + 4.
    for (int i = 0; i < 7; ++i) SummaryWriter::WriteInt32(s, 0);
    return s;
}

template <typename Error>
void ExpectRead(const Bytes& bytes, const char* what) {
    // -5 is a marker that must survive the throw: Read may not store a version from input it goes
    // on to refuse, even if the fault is the very last byte.
    int32_t version = -5;
    EXPECT_THROW(MapSummaryReader::Read(bytes, version), Error) << what;
    EXPECT_EQ(version, -5) << what;
}

TEST(MapSummaryReaderTest, ReadsBackWhatTheEncoderWrites) {
    for (int32_t v : {1, 3}) {
        // An empty summary, a small one, and one with its three counts at their upper bounds.
        for (const auto& summary : {Summary(0, 0, 0), Summary(2, 3, 2), Summary(63, 8, 64)}) {
            Bytes bytes = RecordFootprint::EncodeSummary(summary.get(), v);
            int32_t version = 0;
            auto read = MapSummaryReader::Read(bytes, version);
            EXPECT_EQ(version, v);
            // Comparing bytes covers each field the encoder writes without calling a getter for
            // it.
            EXPECT_EQ(RecordFootprint::EncodeSummary(read.get(), v), bytes);
            EXPECT_EQ(read->Entries().size(), summary->Entries().size());
            if (!read->Entries().empty()) {
                EXPECT_EQ(read->Entries()[0]->Colour(), 0x80FF4020u);
                EXPECT_EQ(read->Entries()[0]->Numbers()[1], std::nullopt);
                EXPECT_EQ(read->Entries()[0]->Cell(), PackedCell(5, 2, 0));
            }
        }
    }
}

TEST(MapSummaryReaderTest, HeaderAndBounds) {
    Bytes good = RecordFootprint::EncodeSummary(Summary(1, 1, 1).get(), 1);
    Bytes newer = good;
    // Index 4 is the last of the five header bytes. The rest of the data stays valid, so only this
    // byte can cause the refusal.
    newer[4] = 0x02;
    ExpectRead<InvalidDataError>(newer, "header byte 0x02");
    ExpectRead<InvalidDataError>(Bytes{'N', 'H', 'R', 'M', 0x02}, "header byte 0x02 alone");
    ExpectRead<EndOfStreamError>(Bytes{'N', 'H', 'R', 'M'}, "a short header");
    // A count beyond its bound is refused as it is read (invalid data);
    // one at the bound is taken, and the missing items then end the data.
    ExpectRead<InvalidDataError>(Head(65), "65 categories");
    ExpectRead<EndOfStreamError>(Head(64), "64 categories, the names present, then the end");
    for (auto [count, error] : {std::pair{64u, true}, std::pair{63u, false}}) {
        Bytes bytes = Head(0);
        SummaryWriter::WriteUInt32(bytes, count);
        if (error)
            ExpectRead<InvalidDataError>(bytes, "64 entries");
        else
            ExpectRead<EndOfStreamError>(bytes, "63 entries");
    }
    for (auto [count, error] : {std::pair{9u, true}, std::pair{8u, false}}) {
        Bytes bytes = Head(0);
        // The cell count follows the entries, so an entry count of 0 has to be written before it.
        SummaryWriter::WriteUInt32(bytes, 0);
        SummaryWriter::WriteUInt32(bytes, count);
        if (error)
            ExpectRead<InvalidDataError>(bytes, "9 cells");
        else
            ExpectRead<EndOfStreamError>(bytes, "8 cells");
    }
}

TEST(MapSummaryReaderTest, OnlyTheCanonicalForm) {
    Bytes good = RecordFootprint::EncodeSummary(Summary(1, 1, 0).get(), 1);
    Bytes trailing = good;
    trailing.push_back(0);
    ExpectRead<InvalidDataError>(trailing, "a trailing byte");
    // The second number of the entry is absent; its value is written as 0
    // and only 0 is its canonical value. It comes before the third number,
    // the entry's two lists (a count and "slot0", then a count of 0), the
    // cell count and the one cell.
    size_t listsAndRest = (4 + 5 + 5) + 4 + 4 + 9;
    // Counted from the end: 14 + 4 + 4 + 9 = 31 bytes of lists and cells, 5 for the third number
    // with its flag, and 4 for the value itself. The value starts at size - 40 and its flag is at
    // size - 41.
    size_t secondNumber = good.size() - listsAndRest - 5 - 4;
    ASSERT_EQ(good[secondNumber - 1], 0) << "the has-value flag of the second number";
    Bytes nonCanonical = good;
    nonCanonical[secondNumber] = 1;
    ExpectRead<InvalidDataError>(nonCanonical, "an absent number with a value");
    Bytes version0 = good;
    // The version is the int32 after the five header bytes, so index 5 is its low byte and this
    // turns 1 into 0.
    version0[5] = 0;
    ExpectRead<InvalidDataError>(version0, "version 0");
    Bytes bad = good;
    bad[bad.size() - 1] = 0;
    int32_t version = 0;
    EXPECT_NO_THROW(MapSummaryReader::Read(bad, version)) << "the last cell's layer is any byte";
}

} // namespace MapSummaryReaderTests
