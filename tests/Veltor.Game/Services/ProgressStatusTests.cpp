/*
 * Exercises the path of a map's progress from a client's report to the session's record of that
 * client. ProgressReporter decides whether a change is worth sending and yields a ProgressStatus,
 * whose one-line text is parsed again on arrival. ProgressRecord carries the same kind and
 * percentage together with a client index and state, either as an indented text entry or written
 * straight into a SessionInfo. The same pairing rule for kind and percentage runs through all of
 * them: a pair that breaks it is refused and leaves the stored client as it was.
 */
#include "Veltor.Game/Services/ProgressRecord.h"
#include "Veltor.Game/Services/ProgressReporter.h"
#include "Veltor.Game/Services/ProgressStatus.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace ProgressStatusTests {

using Change = ProgressRecord::Change;

TEST(ProgressStatusTest, TheTextFormRoundTripsAndInvalidStatusesCannotBeWritten) {
    ProgressStatus status("maps/alpha", MapStatusKind::Downloading, 42);
    EXPECT_EQ(status.ToString(), "MapStatus maps/alpha Downloading 42");
    ProgressStatus parsed;
    ASSERT_TRUE(ProgressStatus::TryParse(status.ToString(), parsed));
    EXPECT_EQ(parsed, status);
    // Equal statuses must hash alike, or a parsed copy would not be found in an unordered
    // container keyed by the original.
    EXPECT_EQ(std::hash<ProgressStatus>()(parsed), std::hash<ProgressStatus>()(status));
    EXPECT_NE(parsed, ProgressStatus("maps/alpha", MapStatusKind::Downloading, 43));

    // Each of these would give a line that TryParse could not read back: an empty id, an id that
    // splits into two pieces, Available without 100, and a kind beyond the named ones.
    EXPECT_THROW(ProgressStatus("", MapStatusKind::Unknown, -1).ToString(), InvalidOperationError);
    EXPECT_THROW(ProgressStatus("a b", MapStatusKind::Unknown, -1).ToString(), InvalidOperationError);
    EXPECT_THROW(ProgressStatus("map", MapStatusKind::Available, 99).ToString(), InvalidOperationError);
    EXPECT_THROW(ProgressStatus("map", static_cast<MapStatusKind>(8), -1).ToString(), InvalidOperationError);
}

TEST(ProgressStatusTest, TryParseAcceptsOnlyTheStrictForm) {
    ProgressStatus status;
    EXPECT_TRUE(ProgressStatus::TryParse("  MapStatus  map   Available 100 ", status));
    EXPECT_EQ(status, ProgressStatus("map", MapStatusKind::Available, 100));
    // Besides testing -1, this leaves a non-default value in status, so the first refused text
    // below shows that a failed parse overwrites it.
    EXPECT_TRUE(ProgressStatus::TryParse("MapStatus map Downloading -1", status));

    const char* refused[] = {
        "",
        "   ",
        "MapStatus map Available 100 extra", // five pieces
        "MapStatus map 5 100",               // the kind as a number
        "MapStatus map Available 99",        // kind 5 needs 100
        "MapStatus map available 100",       // letter case counts
        "mapstatus map Available 100",
        "MapStatus map Downloading 100",
        "MapStatus map Unknown 0",
        "MapStatus map Unknown x",
        "MapStatus map\tx Unknown -1", // white space inside the id
        "MapStatus map Missing,Queued -1",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ProgressStatus::TryParse(text, status)) << text;
        // A failed parse resets the output to the default status, so a caller never sees the
        // result of an earlier parse or a half-filled one.
        EXPECT_EQ(status, ProgressStatus()) << text;
    }
}

TEST(ProgressStatusTest, IdsAndPairsFollowTheirRules) {
    EXPECT_FALSE(ProgressStatus::IsValidId(std::nullopt));
    EXPECT_FALSE(ProgressStatus::IsValidId(""));
    // The bytes C2 A0 are one UTF-8 character, U+00A0, and count as white space. The check
    // therefore has to look at characters beyond ASCII, yet it must let the letter C3 A4 in the
    // next id through.
    EXPECT_FALSE(ProgressStatus::IsValidId("a\xC2\xA0z")); // no-break space
    EXPECT_TRUE(ProgressStatus::IsValidId("m\xC3\xA4p"));
    // Kind 3 takes -1 for an unknown percentage or a real one up to 99. A percentage of 100 is
    // refused with it, as the Downloading 100 line above shows.
    EXPECT_TRUE(ProgressStatus::IsValid(3, -1));
    EXPECT_TRUE(ProgressStatus::IsValid(3, 99));
    EXPECT_FALSE(ProgressStatus::IsValid(3, -2));
    EXPECT_FALSE(ProgressStatus::IsValid(-1, -1));
    // Validity for a map also needs the id to match exactly, letter case included.
    EXPECT_TRUE(ProgressStatus("map", MapStatusKind::Queued, -1).IsValidFor("map"));
    EXPECT_FALSE(ProgressStatus("map", MapStatusKind::Queued, -1).IsValidFor("Map"));
}

class ProgressReporterTest : public ::testing::Test {
protected:
    // The clock the reporter reads, in milliseconds. The lambda captures this and looks at the
    // field on each call, so a test moves time forward by adding to it and never has to sleep.
    int64_t now = 5000;
    ProgressReporter reporter{[this] { return now; }};
};

// The reports come at 5000, 5100, 5260 and 5261. The second is held back and the third passes, so
// the wait between download updates lies above 100 ms and at most at 260 ms. The fourth follows
// after 1 ms and still passes, because the kind changed.
TEST_F(ProgressReporterTest, DownloadUpdatesAreThrottledAndOtherChangesGoOutAtOnce) {
    EXPECT_TRUE(reporter.Report("map", 3, 50));
    now += 100;
    EXPECT_FALSE(reporter.Report("map", 3, 51));
    now += 160; // 260 ms after the first
    // The held-back 51 is not queued for later: what goes out is the newest percentage, 52.
    std::optional<ProgressStatus> third = reporter.Report("map", 3, 52);
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, ProgressStatus("map", MapStatusKind::Downloading, 52));
    now += 1;
    EXPECT_TRUE(reporter.Report("map", 4, -1)); // 3 to 4 at once
}

// A repeat stays dropped however much time has passed, here ten seconds, so this is a separate
// rule from the throttle. The reporter remembers one id: reporting "other" displaces "map", which
// may then be sent again with the same values.
TEST_F(ProgressReporterTest, RepeatsAreDroppedUntilTheIdChanges) {
    EXPECT_TRUE(reporter.Report("map", 1, -1));
    now += 10000;
    EXPECT_FALSE(reporter.Report("map", 1, -1));
    EXPECT_TRUE(reporter.Report("other", 1, -1));
    EXPECT_TRUE(reporter.Report("map", 1, -1)); // a new id restarts the memory
    // An invalid pair or id gives an empty result instead of an error, whereas a missing clock is
    // refused at construction.
    EXPECT_FALSE(reporter.Report("map", 5, 99));
    EXPECT_FALSE(reporter.Report("has space", 0, -1));
    EXPECT_THROW(ProgressReporter(nullptr), ArgumentNullError);
}

TEST_F(ProgressReporterTest, MapCacheStatesMapToKinds) {
    struct Case {
        int32_t State, Percent, Kind, ExpectedPercent;
    };
    // State 4 is the one that depends on the percentage: 100 becomes kind 4 without a percentage,
    // 1 to 99 stay kind 3 with their value, and 0 or 101 become kind 3 with -1. State 0 always
    // reports 100, state 2 drops its 7, and states outside 0 to 5 fall back to kind 0.
    const Case cases[] = {{0, 0, 5, 100},  {1, 0, 6, -1}, {2, 7, 1, -1},  {3, 0, 2, -1},
                          {4, 100, 4, -1}, {4, 1, 3, 1},  {4, 99, 3, 99}, {4, 0, 3, -1},
                          {4, 101, 3, -1}, {5, 0, 7, -1}, {6, 0, 0, -1},  {-1, 0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgressReporter::KindOfState(c.State, c.Percent), std::make_pair(c.Kind, c.ExpectedPercent))
            << c.State << " " << c.Percent;
    std::optional<ProgressStatus> status = reporter.ReportState("map", 4, 0);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, ProgressStatus("map", MapStatusKind::Downloading, -1));
    // The clock has not moved since the report before, so this passes because the kind went from 3
    // to 0. The result is dereferenced directly and so must not be empty.
    EXPECT_EQ(*reporter.ReportUnknown("map"), ProgressStatus("map", MapStatusKind::Unknown, -1));
}

// Records ----------------------------------------------------------------------

ProgressRecord Record(std::string id, int32_t client, MapStatusKind kind, int32_t percent, ClientState state) {
    return ProgressRecord(std::move(id), client, kind, percent, state);
}

// Also checks on each call that the returned flag and the optional agree, so the tests can go by
// the optional alone.
std::optional<ProgressRecord> Parse(const std::string& text) {
    std::optional<ProgressRecord> record;
    const bool parsed = ProgressRecord::TryParse(text, "test", record);
    EXPECT_EQ(parsed, record.has_value());
    return record;
}

TEST(ProgressRecordTest, ARecordRoundTripsThroughItsText) {
    ProgressRecord record = Record("map", 3, MapStatusKind::Available, 100, ClientState::Prepared);
    const std::string text = record.ToString();
    EXPECT_EQ(text,
              "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: Available\n\tPercent: 100\n\tState: Prepared\n");
    std::optional<ProgressRecord> parsed = Parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Id, "map");
    EXPECT_EQ(parsed->ClientIndex, 3);
    EXPECT_EQ(parsed->Kind, MapStatusKind::Available);
    EXPECT_EQ(parsed->Percent, 100);
    EXPECT_EQ(parsed->State, ClientState::Prepared);
}

TEST(ProgressRecordTest, MalformedRecordsAreRefused) {
    // The valid body that the refused texts vary. Accepting it first shows that a later refusal
    // comes from the variation and not from the shared part.
    const std::string good = "\tId: map\n\tClientIndex: 3\n\tKind: Downloading\n\tPercent: 10\n\tState: NotReady\n";
    EXPECT_TRUE(Parse("MapProgress:\n" + good));
    const std::string refused[] = {
        "MapProgress:\n" + good + "\tId: map\n",                                           // a repeated key
        "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: Downloading\n\tPercent: 10\n", // a missing key
        "MapProgress:\n" + good + "\tExtra: 1\n",                                          // an extra key
        "Other:\n" + good,                                                                 // another entry key
        "MapProgress:\n" + good + "MapProgress:\n" + good,                                 // two entries
        "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: Available\n\tPercent: 100\n\tState: NotReady\n",
        "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: 3\n\tPercent: 10\n\tState: NotReady\n",
        "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: Downloading\n\tPercent: 10\n\tState: Dropped\n",
        "MapProgress:\n\tId: map\n\tClientIndex: 3\n\tKind: Downloading\n\tPercent: 10\n\tState: 1\n",
        "MapProgress:\n\tId: map\n\tClientIndex: -1\n\tKind: Downloading\n\tPercent: 10\n\tState: NotReady\n",
        "MapProgress:\n\tId: map\n\tClientIndex: x\n\tKind: Downloading\n\tPercent: 10\n\tState: NotReady\n",
        "MapProgress:\n\tId:\n\tClientIndex: 3\n\tKind: Downloading\n\tPercent: 10\n\tState: NotReady\n",
        "\t\tbadly: indented\n:\n",
    };
    // The parser must answer false for broken indentation as well as for wrong values; an
    // exception escaping from it would fail the test.
    for (const std::string& text : refused) EXPECT_FALSE(Parse(text)) << text;
}

// A complete map goes with Prepared or Ready, while a missing one goes with NotReady alone.
// Dropped and a number outside the enum are refused, so a record cannot claim that a client
// without the map is ready.
TEST(ProgressRecordTest, StatesMatchTheKind) {
    EXPECT_TRUE(Record("m", 0, MapStatusKind::Available, 100, ClientState::Prepared).IsValid());
    EXPECT_TRUE(Record("m", 0, MapStatusKind::Available, 100, ClientState::Ready).IsValid());
    EXPECT_FALSE(Record("m", 0, MapStatusKind::Available, 100, ClientState::NotReady).IsValid());
    EXPECT_TRUE(Record("m", 0, MapStatusKind::Missing, -1, ClientState::NotReady).IsValid());
    EXPECT_FALSE(Record("m", 0, MapStatusKind::Missing, -1, ClientState::Ready).IsValid());
    EXPECT_FALSE(Record("m", 0, MapStatusKind::Missing, -1, ClientState::Dropped).IsValid());
    EXPECT_FALSE(Record("m", 0, MapStatusKind::Missing, -1, static_cast<ClientState>(7)).IsValid());
    EXPECT_FALSE(ProgressRecord().IsValid()); // no id
}

TEST(ProgressRecordTest, ApplyToWritesTheNamedClientOfTheSetupsMap) {
    SessionInfo setup;
    setup.Clients.resize(2);
    // Index 4 sits at position 1, so the lookup must go by the Index field. Using the client index
    // as a position would run past the two entries.
    setup.Clients[1].Index = 4;
    setup.GlobalSettings.MapId = "map";
    EXPECT_FALSE(Record("map", 4, MapStatusKind::Available, 100, ClientState::Ready).ApplyTo(nullptr));
    EXPECT_FALSE(Record("other", 4, MapStatusKind::Available, 100, ClientState::Ready).ApplyTo(&setup));
    EXPECT_FALSE(Record("map", 5, MapStatusKind::Available, 100, ClientState::Ready).ApplyTo(&setup));
    EXPECT_FALSE(Record("map", 4, MapStatusKind::Available, 99, ClientState::Ready).ApplyTo(&setup));
    // The four refusals above, for no setup, another map, an unknown client and an invalid pair,
    // must all happen before the first write.
    EXPECT_EQ(setup.Clients[1].StatusA, 0);
    ASSERT_TRUE(Record("map", 4, MapStatusKind::Available, 100, ClientState::Ready).ApplyTo(&setup));
    EXPECT_EQ(setup.Clients[1].IdentityText, "map");
    // StatusA holds the kind as a number, 5 for Available, and StatusB the percentage.
    EXPECT_EQ(setup.Clients[1].StatusA, 5);
    EXPECT_EQ(setup.Clients[1].StatusB, 100);
    EXPECT_EQ(setup.Clients[1].State, ClientState::Ready);
    EXPECT_EQ(setup.Clients[0].StatusA, 0);
}

TEST(ProgressRecordTest, UpdateClientReportsHowTheClientChanged) {
    SessionClient client;
    // Puts the client into the starting state for a map: kind 0, no percentage, not ready. The
    // steps below build on one another, since each result depends on what the previous update left
    // in the client.
    ProgressRecord::ResetClient(client, "map");
    EXPECT_EQ(client.IdentityText, "map");
    EXPECT_EQ(client.State, ClientState::NotReady);
    EXPECT_EQ(client.StatusA, 0);
    EXPECT_EQ(client.StatusB, -1);
    EXPECT_THROW(ProgressRecord::ResetClient(client, "a b"), ArgumentError);

    // Rejected covers a null client, two ids that differ, an invalid pair and an absent id. None
    // of them may touch the client, which the check of StatusA confirms.
    EXPECT_EQ(ProgressRecord::UpdateClient(nullptr, "map", "map", 3, 10), Change::Rejected);
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "other", 3, 10), Change::Rejected);
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 5, 99), Change::Rejected);
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", std::nullopt, 3, 10), Change::Rejected);
    EXPECT_EQ(client.StatusA, 0);

    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 3, 10), Change::Changed);
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 3, 10), Change::Unchanged);
    // Reaching 5 with 100 moves the client to Prepared by itself; Ready is set separately, as the
    // test does next.
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 5, 100), Change::BecameComplete);
    EXPECT_EQ(client.State, ClientState::Prepared);
    client.State = ClientState::Ready;
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 5, 100), Change::Unchanged);
    EXPECT_EQ(client.State, ClientState::Ready); // a ready client stays ready
    // Leaving the complete state takes readiness back too, so a client that lost the map cannot
    // remain Ready.
    EXPECT_EQ(ProgressRecord::UpdateClient(&client, "map", "map", 7, -1), Change::StoppedComplete);
    EXPECT_EQ(client.State, ClientState::NotReady);
}

TEST(ProgressRecordTest, AStatusLineChangesOnlyItsSendersRecord) {
    SessionInfo setup;
    setup.Clients.resize(2);
    setup.Clients[0].Index = 1;
    setup.Clients[1].Index = 2;
    setup.GlobalSettings.MapId = "map";
    // The line names no client, so the record to change comes from the sender's index passed
    // beside it. A client can thus report for itself but not for another.
    EXPECT_EQ(ProgressRecord::UpdateSender(setup, 2, "MapStatus map Available 100"), Change::BecameComplete);
    EXPECT_EQ(setup.Clients[1].StatusA, 5);
    EXPECT_EQ(setup.Clients[1].State, ClientState::Prepared);
    EXPECT_EQ(setup.Clients[0].StatusA, 0);
    // Refused in turn for a sender not among the clients, for a map other than the setup's, and
    // for a line with three pieces instead of four.
    EXPECT_EQ(ProgressRecord::UpdateSender(setup, 3, "MapStatus map Available 100"), Change::Rejected);
    EXPECT_EQ(ProgressRecord::UpdateSender(setup, 1, "MapStatus other Available 100"), Change::Rejected);
    EXPECT_EQ(ProgressRecord::UpdateSender(setup, 1, "MapStatus map Available"), Change::Rejected);
    EXPECT_EQ(setup.Clients[0].StatusA, 0);
}

} // namespace ProgressStatusTests
} // namespace Veltor
