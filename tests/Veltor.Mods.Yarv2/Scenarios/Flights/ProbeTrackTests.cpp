/*
 * Checks the parts that judge a recorded flight: samples, track digests and comparison, the CSV
 * reader for a reference track, and the search for an arrival event. Row and WriteFile build
 * reference files in a temporary directory, and Track builds a short track at a chosen offset.
 * Digests ignore where a flight took place while equality does not, and several tests rest on that
 * difference. The reader's tests separate errors that name a row from errors about the file as a
 * whole.
 */
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ReferenceTrack.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackComparison.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackRowError.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Veltor::Yarv2 {
namespace ProbeTrackTests {

const std::string HeaderLine = std::string(ReferenceTrack::Header) + "\n";

// Builds one of the ten-field rows: type, index, a tick of 7, then a tail that holds the other
// seven fields. A tail of another length is how the tests make a row with too few or too many
// fields.
std::string Row(int index, std::string_view tail = "10,20,30,0,256,\"PitchUp\",\"tick=1\"") {
    return std::string(FlightTypes::SingleTypeB) + "," + std::to_string(index) + ",7," + std::string(tail) + "\n";
}

// Binary mode keeps carriage returns and marks byte for byte. The stream is a temporary, so the
// file is closed before the path is returned, and a later call in the same directory replaces the
// text.
std::filesystem::path WriteFile(const Veltor::Testing::TempDirectory& dir, const std::string& text) {
    const auto path = dir / "reference.csv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The second sample has no detail text, so comparisons and digests also meet an absent value.
std::vector<TrackSample> Track(Int3Position shift) {
    return {TrackSample(Int3Position(100, 200, 300) + shift.ToOffset(), 0, 256, "PitchUp", "tick=1"),
            TrackSample(Int3Position(110, 200, 330) + shift.ToOffset(), 0, 250, "Climb", std::nullopt)};
}

TEST(TrackSampleTest, ComparesByValueAndKeepsAbsentTextsEmpty) {
    const TrackSample a(Int3Position(1, 2, 3), 4, 5, std::nullopt, "d");
    EXPECT_EQ(a.ActionText, "");
    EXPECT_EQ(a, TrackSample(Int3Position(1, 2, 3), 4, 5, "", "d"));
    EXPECT_EQ(a.Hash(), TrackSample(Int3Position(1, 2, 3), 4, 5, "", "d").Hash());
    // Each of these samples differs from the first in one field, and the last one in letter case
    // alone, so equality must look at all of them exactly.
    for (const TrackSample& other :
         {TrackSample(Int3Position(1, 2, 4), 4, 5, "", "d"), TrackSample(Int3Position(1, 2, 3), 5, 5, "", "d"),
          TrackSample(Int3Position(1, 2, 3), 4, 6, "", "d"), TrackSample(Int3Position(1, 2, 3), 4, 5, "a", "d"),
          TrackSample(Int3Position(1, 2, 3), 4, 5, "", "D")})
        EXPECT_NE(a, other);
}

TEST(TrackComparisonTest, ShiftedTracksDigestAlikeButAreNotEqual) {
    const auto track = Track(Int3Position::Zero);
    // The same offset is added to both samples, so the shape of the flight is unchanged while its
    // coordinates differ.
    const auto shifted = Track(Int3Position(1024, -512, 7));
    EXPECT_EQ(TrackComparison::TrackDigest(track), TrackComparison::TrackDigest(shifted));
    EXPECT_FALSE(TrackComparison::TracksEqual(track, shifted));
    EXPECT_TRUE(TrackComparison::TracksEqual(track, Track(Int3Position::Zero)));
    // A track is not equal to its own beginning, so the lengths must be compared too.
    EXPECT_FALSE(TrackComparison::TracksEqual(track, std::span(track).first(1)));
    // SHA-256 of no bytes.
    EXPECT_EQ(TrackComparison::TrackDigest({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // One unit in an angle must change the digest, even though a shift of the whole track does
    // not.
    auto turned = track;
    turned[1].SecondAngle = 1;
    EXPECT_NE(TrackComparison::TrackDigest(track), TrackComparison::TrackDigest(turned));
}

TEST(TrackComparisonTest, MatchesReferenceOnlyForSingleTypesAndAlwaysFillsDigests) {
    const auto track = Track(Int3Position::Zero);
    std::string referenceDigest;
    std::string trackDigest;
    EXPECT_TRUE(
        TrackComparison::MatchesReference(FlightTypes::SingleTypeA, track, track, referenceDigest, trackDigest));
    EXPECT_EQ(referenceDigest, trackDigest);
    // The pair label type is refused even when both tracks are identical, because it has no
    // single-type reference to match.
    EXPECT_FALSE(
        TrackComparison::MatchesReference(FlightTypes::PairLabelType, track, track, referenceDigest, trackDigest));
    EXPECT_EQ(trackDigest.size(), 64u);
    // A shift of one unit gives equal digests, as shown above, and still must not match: the
    // positions themselves decide.
    EXPECT_FALSE(TrackComparison::MatchesReference(FlightTypes::SingleTypeB, track, Track(Int3Position(1, 0, 0)),
                                                   referenceDigest, trackDigest));
    EXPECT_FALSE(TrackComparison::MatchesReference(FlightTypes::SingleTypeB, track, {}, referenceDigest, trackDigest));
    // The digests were equal until the call with an empty track. That they differ now shows that a
    // refused match still writes both outputs.
    EXPECT_NE(referenceDigest, trackDigest);
}

TEST(TrackComparisonTest, MovementParametersEqualSeesEveryFlightRule) {
    AltitudeComponentConfig a;
    AltitudeComponentConfig b;
    EXPECT_TRUE(TrackComparison::MovementParametersEqual(&a, &b));
    EXPECT_FALSE(TrackComparison::MovementParametersEqual(&a, nullptr));
    // Two nulls do not count as equal; a comparison needs two real configurations.
    EXPECT_FALSE(TrackComparison::MovementParametersEqual(nullptr, nullptr));
    // One rule is changed at a time and b is reset to its defaults in between, so each refusal can
    // be put down to that single field.
    b.AirborneAltitude = 6;
    EXPECT_FALSE(TrackComparison::MovementParametersEqual(&a, &b));
    b = AltitudeComponentConfig();
    b.Vertical = true;
    EXPECT_FALSE(TrackComparison::MovementParametersEqual(&a, &b));
    b = AltitudeComponentConfig();
    b.AimTurnRate = TurnAngle(3);
    EXPECT_FALSE(TrackComparison::MovementParametersEqual(&a, &b));
    // The launch sounds are not part of how it flies.
    b = AltitudeComponentConfig();
    b.LaunchSounds = {"whoosh"};
    EXPECT_TRUE(TrackComparison::MovementParametersEqual(&a, &b));
}

TEST(ReferenceTrackTest, ReadsSamplesSkippingBlankLinesAndAMark) {
    Veltor::Testing::TempDirectory dir;
    // A file with just the header is valid and gives an empty track.
    EXPECT_TRUE(ReferenceTrack::Load(WriteFile(dir, HeaderLine)).empty());
    // The text mixes a UTF-8 byte order mark, blank lines with both kinds of line end, spaces and
    // a plus sign around numbers, doubled quotes and an empty last field. Angles are brought into
    // 0 to 1023: 1030 becomes 1030 - 1024 = 6, and -1 becomes 1023.
    const auto samples =
        ReferenceTrack::Load(WriteFile(dir, "\xEF\xBB\xBF" + HeaderLine + "\r\n" + Row(0) + "\n\n" +
                                                Row(1, " -5 , +6,7,1030,-1,\"a,\"\"b\"\"\",") + "\r\n"));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0], TrackSample(Int3Position(10, 20, 30), 0, 256, "PitchUp", "tick=1"));
    EXPECT_EQ(samples[1], TrackSample(Int3Position(-5, 6, 7), 6, 1023, "a,\"b\"", ""));
}

TEST(ReferenceTrackTest, RefusesBadRowsNamingTheRow) {
    struct Case {
        std::string rows;
        int32_t row;
        std::string_view words;
    };
    const std::string other = "another-type,0,7,10,20,30,0,256,a,b\n";
    // The header is row 1, so the first data row is row 2. In the case with a wrong index, row 3
    // should carry index 1 but carries 2. The value 99999999999 does not fit in 32 bits. The last
    // case finds the tick in a default Row(0) and replaces it in a different one, which works
    // because both rows start alike.
    const std::vector<Case> cases = {
        {Row(0, "10,20,30,0,256,a"), 2, "Row 2"},               // 9 fields
        {Row(0, "10,20,30,0,256,a,b,c"), 2, "Row 2"},           // 11 fields
        {Row(0) + "\n\n" + other, 3, "Row 3"},                  // blank lines are not counted
        {Row(0) + Row(2), 3, "Row 3"},                          // wrong index
        {Row(0, "10,2x,30,0,256,a,b"), 2, "column y of row 2"}, // not a number
        {Row(0, "10,20,30,0,99999999999,a,b"), 2, "column third of row 2"},
        {Row(0, "10,20,30,0,256,a,b").replace(Row(0).find(",7,"), 3, ",,"), 2, "column tick of row 2"},
    };
    Veltor::Testing::TempDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        try {
            // An error that is not a TrackRowError escapes the handler below and fails the test,
            // so the type matters as well as the row number.
            ReferenceTrack::Load(WriteFile(dir, HeaderLine + c.rows));
            ADD_FAILURE() << "no error";
        } catch (const TrackRowError& error) {
            EXPECT_EQ(error.Row(), c.row);
            EXPECT_NE(std::string(error.what()).find(c.words), std::string::npos) << error.what();
        }
    }
}

TEST(ReferenceTrackTest, RefusesFilesThatAreNotAReferenceTrack) {
    Veltor::Testing::TempDirectory dir;
    // An empty path, a path with no file and a directory are three different errors, so a caller
    // can tell a bad setting from a bad file.
    EXPECT_THROW(ReferenceTrack::Load(""), ArgumentError);
    EXPECT_THROW(ReferenceTrack::Load((dir / "missing.csv").string()), IoError);
    EXPECT_THROW(ReferenceTrack::Load(dir.Path().string()), InvalidDataError);
    // In order: an empty file, a wrong header, a UTF-16 mark before the header, a quote left open,
    // and a line one byte over the limit.
    for (const std::string& text : {std::string(), std::string("type,index\n") + Row(0), "\xFF\xFE" + HeaderLine,
                                    HeaderLine + Row(0, "10,20,30,0,256,\"open,b"),
                                    HeaderLine + std::string(ReferenceTrack::MaxLineBytes + 1, 'x') + "\n"}) {
        EXPECT_THROW(ReferenceTrack::Load(WriteFile(dir, text)), InvalidDataError);
    }
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing opens the pipe for writing, so an ordinary blocking open for reading would hang
    // here. The loader must refuse it without waiting.
    EXPECT_THROW(ReferenceTrack::Load(fifo.string()), InvalidDataError);
    const auto large = dir / "large.csv";
    // resize_file extends the small file to one byte over the limit, so the test need not write
    // that many bytes itself.
    std::filesystem::resize_file(WriteFile(dir, HeaderLine), ReferenceTrack::MaxFileBytes + 1);
    std::filesystem::rename(dir / "reference.csv", large);
    EXPECT_THROW(ReferenceTrack::Load(large.string()), InvalidDataError);
}

TEST(ReferenceTrackTest, SplitsQuotedFieldsAndGivesQuotedTextsBack) {
    using Fields = std::vector<std::string>;
    // An empty line is one empty field, not zero fields, and a trailing comma likewise opens a
    // last empty field.
    EXPECT_EQ(ReferenceTrack::SplitCsvLine(""), Fields{""});
    EXPECT_EQ(ReferenceTrack::SplitCsvLine("a,,b,"), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(ReferenceTrack::SplitCsvLine("\"x\"\"\"\"y\""), Fields{"x\"\"y"});
    EXPECT_EQ(ReferenceTrack::SplitCsvLine("\"a,b\",c"), (Fields{"a,b", "c"}));
    EXPECT_THROW(ReferenceTrack::SplitCsvLine("a,\"b"), InvalidDataError);
    EXPECT_EQ(ScenarioText::CsvQuote(std::nullopt), "\"\"");
    const Fields texts = {"", "plain", "with,comma", "\"quoted\"", "\"\""};
    std::string line;
    // The first text is empty, so the join relies on CsvQuote returning at least a pair of quotes.
    // If it returned nothing, line would still be empty and the comma before the second text would
    // be left out.
    for (const std::string& text : texts) line += (line.empty() ? "" : ",") + ScenarioText::CsvQuote(text);
    EXPECT_EQ(ReferenceTrack::SplitCsvLine(line), texts);
}

TEST(ReferenceTrackTest, ParseIntFieldAcceptsSpacesAndSigns) {
    EXPECT_EQ(ReferenceTrack::ParseIntField(" +12 ", "x", 2), 12);
    EXPECT_EQ(ReferenceTrack::ParseIntField("-2147483648", "x", 2), INT32_MIN);
    // The value 2147483648 is one more than the largest 32-bit integer, so it must be refused and
    // not wrapped.
    for (std::string_view bad : {"", " ", "+-1", "1.5", "2147483648", "0x10"})
        EXPECT_THROW(ReferenceTrack::ParseIntField(bad, "x", 2), TrackRowError) << bad;
}

TEST(ProbeArrivalTraceTest, FindsOnlyTheProbesEventAfterTheMark) {
    TraceSnapshot snapshot;
    snapshot.Valid = true;
    const auto event = [](int64_t sequence, int32_t category, std::string name, int64_t id) {
        TraceRecord record;
        record.Sequence = sequence;
        record.Category = static_cast<TraceCategory>(category);
        record.Name = std::move(name);
        record.FirstValue = id;
        return record;
    };
    // The top bit is set, so the ID must be compared as the positive value 4294967280; read as a
    // signed 32-bit number it would turn negative and match nothing.
    const uint32_t id = 0xFFFFFFF0u;
    // The second record has the right ID and a valid label but another category, so it must not be
    // found. The third has the accepted category and belongs to a different ID.
    snapshot.Records = {event(5, 1, ProbeArrivalTrace::Label("arrived"), id),
                        event(6, 5, ProbeArrivalTrace::Label("other"), id),
                        event(7, 1, ProbeArrivalTrace::Label("other"), 12)};
    // The mark is exclusive: a record with sequence 5 is not found after mark 5 but is found after
    // mark 4.
    EXPECT_FALSE(ProbeArrivalTrace::HasRecordedEvent(&snapshot, id, "arrived", 5));
    EXPECT_TRUE(ProbeArrivalTrace::HasRecordedEvent(&snapshot, id, "arrived", 4));
    EXPECT_FALSE(ProbeArrivalTrace::HasRecordedEvent(&snapshot, id, "other", 0));
    EXPECT_TRUE(ProbeArrivalTrace::HasRecordedEvent(&snapshot, 12, "other", 6));
    EXPECT_FALSE(ProbeArrivalTrace::HasRecordedEvent(nullptr, id, "arrived", 0));
    snapshot.Valid = false;
    // The matching record is still there, yet a snapshot that is not valid must give no answer
    // from it.
    EXPECT_FALSE(ProbeArrivalTrace::HasRecordedEvent(&snapshot, id, "arrived", 0));
}

} // namespace ProbeTrackTests
} // namespace Veltor::Yarv2
