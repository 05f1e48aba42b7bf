/*
 * Tests the check that decides whether a match can start, and the messages that carry its outcome.
 * StartCheckResult::Evaluate applies its rules in a fixed order and gives the first failure as a
 * code, with the client concerned and the number of other clients that fail too. A failure can be
 * sent as a StartCheckReport, which has a strict text form, and StartRequestTracker accepts a
 * report only if it answers the pending request. The helpers build a setup that passes, and the
 * tests then break parts of it.
 */
#include "Veltor.Game/Network/StartCheck/StartCheckResult.h"

#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckCode.h"
#include "Veltor.Game/Network/StartCheck/StartCheckInput.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Network/StartCheck/StartRequestTracker.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace StartCheckTests {

constexpr int32_t Prepared = 2; // the state flag bit the start needs

// Passes the checks as it stands: the identity text equals the setup's map id, the map test wants
// status 5 with 100, and the state is Ready. A slot of nullopt gives a client without a place.
SessionClient Player(int32_t index, std::optional<std::string> slot) {
    SessionClient client;
    client.Index = index;
    client.Slot = std::move(slot);
    client.IdentityText = "map";
    client.StatusA = 5;
    client.StatusB = 100;
    client.State = ClientState::Ready;
    return client;
}

// Two ready players with the map in two open slots.
SessionInfo ReadySetup() {
    SessionInfo setup;
    setup.GlobalSettings.MapId = "map";
    setup.GlobalSettings.StateFlags = Prepared;
    for (const char* key : {"a", "b"}) {
        SessionSlot slot;
        slot.Key = key;
        setup.Slots.Add(key, slot);
    }
    setup.Clients.push_back(Player(0, "a"));
    setup.Clients.push_back(Player(1, "b"));
    return setup;
}

// The defaults let a good setup through. As the tests below show, flagA false gives code 1, flagB
// false turns the map test off, flagC true gives code 17, and mode 2 adds a readiness rule.
StartCheckResult Evaluate(const SessionInfo& setup, int32_t mode = 0, bool flagA = true, bool flagB = true,
                          bool flagC = false) {
    return StartCheckResult::Evaluate(StartCheckInput(setup, mode, flagA, flagB, flagC));
}

TEST(StartCheck, ReadySetupIsOk) {
    EXPECT_EQ(Evaluate(ReadySetup()), StartCheckResult::Ok());
    EXPECT_EQ(Evaluate(ReadySetup(), 2), StartCheckResult::Ok());
    EXPECT_TRUE(StartCheckResult::Ok().IsOk());
}

TEST(StartCheck, LobbyStateFlagsComeFirst) {
    struct Case {
        int32_t flags;
        int32_t code;
    };
    // Bit 1 gives code 3 and wins over bit 4, which gives code 4; with neither set, a missing bit
    // 2 gives code 5. So 1 | 4 yields 3, and 4 alone yields 4 although bit 2 is missing.
    for (const Case& c : {Case{0, 5}, Case{1 | 2, 3}, Case{1 | 4, 3}, Case{4 | 2, 4}, Case{4, 4}, Case{8, 5}}) {
        SessionInfo setup = ReadySetup();
        setup.GlobalSettings.StateFlags = c.flags;
        // On its own this status would give code 13, so the expected codes prove that the flags
        // are tested earlier.
        setup.Clients[0].StatusA = 7;
        EXPECT_EQ(Evaluate(setup), StartCheckResult::ForCode(c.code)) << c.flags;
        EXPECT_EQ(StartCheckResult::CheckClients(setup, false), StartCheckResult::ForCode(c.code)) << c.flags;
    }
}

TEST(StartCheck, RanksClientMapProblems) {
    // Rank 0 (status 7) comes before rank 5 (status 2), and the other is counted.
    SessionInfo setup = ReadySetup();
    setup.Clients[0].StatusA = 2;
    setup.Clients[1].StatusA = 7;
    setup.Clients[1].StatusB = -1;
    StartCheckResult result = Evaluate(setup);
    // Code 13, client 1, its statuses 7 and -1, and 1 other client with a problem.
    EXPECT_EQ(result, StartCheckResult(13, 1, 7, -1, 1));
    // Without the map test the clients pass.
    EXPECT_EQ(StartCheckResult::CheckClients(setup, false), StartCheckResult::Ok());

    struct Case {
        int32_t statusA;
        int32_t rank;
        int32_t code;
    };
    // Each entry is status, rank, code. Statuses 0 and 5 and the unknown 42 share rank 6 and code
    // 7; 5 lands there because StatusB is -1 and not 100.
    const Case table[] = {{7, 0, 13}, {6, 1, 12}, {4, 2, 11}, {3, 3, 10}, {1, 4, 8},
                          {2, 5, 9},  {0, 6, 7},  {5, 6, 7},  {42, 6, 7}};
    for (const Case& c : table) {
        SessionClient client = Player(0, "a");
        client.StatusA = c.statusA;
        client.StatusB = -1; // status 5 alone is not the map in the state a start needs
        EXPECT_EQ(StartCheckResult::ClientProblem(client, std::string("map")), std::make_pair(c.rank, c.code))
            << c.statusA;
    }
    // A client with the map that is not ready yet has a problem; a ready one has none.
    SessionClient notReady = Player(0, "a");
    notReady.State = ClientState::NotReady;
    EXPECT_EQ(StartCheckResult::ClientProblem(notReady, std::string("map")), std::make_pair(6, 7));
    EXPECT_EQ(StartCheckResult::ClientProblem(Player(0, "a"), std::string("map")), std::make_pair(-1, 0));
    // Without a map to compare with, even a ready client has a problem.
    EXPECT_EQ(StartCheckResult::ClientProblem(Player(0, "a"), std::nullopt), std::make_pair(6, 7));

    // Equal rank and code: the lower index is reported; bots are not checked.
    SessionInfo ties = ReadySetup();
    // The first list entry gets the higher index, so the expected client 1 shows that Index breaks
    // the tie, not the position. The bot's status 7 would rank first if it were checked.
    ties.Clients[0].Index = 9;
    ties.Clients[0].StatusA = 1;
    ties.Clients[1].StatusA = 1;
    SessionClient bot = Player(0, std::nullopt);
    bot.Bot = "easy";
    bot.StatusA = 7;
    ties.Clients.push_back(bot);
    EXPECT_EQ(StartCheckResult::CheckClients(ties, true), StartCheckResult(8, 1, 1, 100, 1));
}

TEST(StartCheck, LaterRules) {
    SessionInfo setup = ReadySetup();
    EXPECT_EQ(Evaluate(setup, 0, false), StartCheckResult::ForCode(1));
    EXPECT_EQ(Evaluate(setup, 0, true, true, true), StartCheckResult::ForCode(17));

    SessionInfo required = ReadySetup();
    SessionSlot extra;
    extra.Key = "c";
    extra.Required = true;
    required.Slots.Add("c", extra);
    EXPECT_EQ(Evaluate(required), StartCheckResult::ForCode(14));

    SessionInfo nobody = ReadySetup();
    for (SessionClient& client : nobody.Clients) client.Slot.reset();
    EXPECT_EQ(Evaluate(nobody), StartCheckResult::ForCode(15));

    SessionInfo alone = ReadySetup();
    // The bot leaves a single human player, which gives code 16 unless the settings allow single
    // player.
    alone.Clients[1].Bot = "easy";
    EXPECT_EQ(Evaluate(alone), StartCheckResult::ForCode(16));
    alone.GlobalSettings.AllowsSinglePlayer = true;
    EXPECT_EQ(Evaluate(alone), StartCheckResult::Ok());
}

TEST(StartCheck, ModeTwoNeedsReadyPlayersAndAdministrators) {
    SessionInfo setup = ReadySetup();
    SessionClient admin = Player(7, std::nullopt);
    admin.IsAdmin = true;
    admin.State = ClientState::NotReady;
    admin.StatusA = 5;
    setup.Clients.push_back(admin);
    // Not ready either, but bots are passed over: the result below names the administrator and
    // counts 0 others.
    SessionClient bot = Player(3, "b");
    bot.Bot = "hard";
    bot.State = ClientState::NotReady;
    setup.Clients.push_back(bot);
    // A client that is not ready fails the map test as well: turn that test
    // off to reach the readiness rule.
    EXPECT_EQ(Evaluate(setup, 2, true, false), StartCheckResult(18, 7, 5, 100, 0));
    EXPECT_EQ(Evaluate(setup, 0, true, false), StartCheckResult::Ok());
    // Now clients 1 and 7 are both not ready; the lower index is reported and the other counted.
    setup.Clients[1].State = ClientState::NotReady;
    EXPECT_EQ(Evaluate(setup, 2, true, false), StartCheckResult(18, 1, 5, 100, 1));
}

TEST(StartCheck, OrSixAndReports) {
    // A false argument turns a passing result into code 6, while a failure keeps its own code.
    EXPECT_EQ(StartCheckResult::Ok().OrSix(false), StartCheckResult::ForCode(6));
    EXPECT_EQ(StartCheckResult::Ok().OrSix(true), StartCheckResult::Ok());
    EXPECT_EQ(StartCheckResult::ForCode(3).OrSix(false), StartCheckResult::ForCode(3));

    EXPECT_THROW(StartCheckResult::Ok().ToReport("start", 1), InvalidOperationError);
    // The count of other clients is not part of the report: 4 goes in and 0 comes back.
    StartCheckReport report = StartCheckResult(13, 1, 7, -1, 4).ToReport("start", 5);
    EXPECT_EQ(report.ToResult(), StartCheckResult(13, 1, 7, -1, 0));
    // The status must go with the code.
    EXPECT_THROW(StartCheckResult(13, 1, 6, -1, 0).ToReport("start", 5), ArgumentError);
    EXPECT_THROW(StartCheckResult(7, 1, 3, 50, 0).ToReport("start", 5), ArgumentError);

    struct Case {
        int32_t code, client, statusA, statusB;
        const char* text;
        int64_t number;
        bool valid;
    };
    // Code 3 concerns no client, so it needs client -1 and statuses 0 and -1. Code 18 needs 5 and
    // 100, and code 10 takes a StatusB of 40 but not 100. Codes 0 and 19, number 0 and a text with
    // a space are refused.
    const Case cases[] = {
        {13, 1, 7, -1, "start", 1, true},   {18, 0, 5, 100, "start", 1, true}, {10, 2, 3, 40, "start", 1, true},
        {3, -1, 0, -1, "start", 1, true},   {3, 0, 0, -1, "start", 1, false},  {3, -1, 1, -1, "start", 1, false},
        {0, -1, 0, -1, "start", 1, false},  {2, -1, 0, -1, "start", 1, true},  {19, -1, 0, -1, "start", 1, false},
        {13, -2, 7, -1, "start", 1, false}, {18, 0, 5, 99, "start", 1, false}, {13, 1, 7, -1, "", 1, false},
        {13, 1, 7, -1, "a b", 1, false},    {13, 1, 7, -1, "start", 0, false}, {10, 2, 3, 100, "start", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartCheckReport::IsValid(c.code, c.client, c.statusA, c.statusB, c.text, c.number), c.valid)
            << c.code << " " << c.client << " " << c.statusA << " " << c.statusB << " '" << c.text << "'";
}

TEST(StartCheckReport, RoundTripsAndParsesStrictly) {
    StartCheckReport report(10, 2, 3, 40, "alice", 12);
    std::string text = report.Serialize();
    EXPECT_EQ(text, "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n");
    EXPECT_EQ(StartCheckReport::Parse(text), report);

    // Variations on the valid text: an extra, nested or missing entry, Text repeated in place of
    // Number, a digit form or wrong case for a name, a sign or leading zero, a status that does
    // not go with the code, and two names joined by a comma.
    const char* bad[] = {
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\nMore: 1\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nText: alice\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n\tx: 1\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\n",
        "Code: 10\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n",
        "Code: mapdownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n",
        "Code: MapDownloading\nClient: +2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n",
        "Code: MapDownloading\nClient: 02\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 012\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: -12\n",
        "Code: MapDownloading\nClient: 2\nStatusA: Queued\nStatusB: 40\nText: alice\nNumber: 12\n",
        "Code: MapDownloading, Blocked\nClient: 2\nStatusA: Downloading\nStatusB: 40\nText: alice\nNumber: 12\n",
        "",
        "\tnot text",
    };
    for (const char* b : bad) EXPECT_EQ(StartCheckReport::Parse(b), std::nullopt) << b;
    // The order of the entries does not matter.
    EXPECT_EQ(StartCheckReport::Parse("Number: 12\nText: alice\nStatusB: 40\nStatusA: Downloading\nClient: 2\n"
                                      "Code: MapDownloading\n"),
              report);
}

TEST(RequestKey, ParsesOnlyTheCanonicalForm) {
    std::optional<RequestKey> key = RequestKey::TryParse("alice 7");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Name(), "alice");
    EXPECT_EQ(key->Number(), 7);
    EXPECT_EQ(RequestKey::TryParse(key->ToParseForm()), key);
    // The largest int64_t. The list below holds the value one higher, which must be refused and
    // not wrap round.
    EXPECT_TRUE(RequestKey::TryParse("alice 9223372036854775807"));
    // Only the form that ToParseForm writes is taken, so a key has a single text: one space, no
    // sign, no leading zero and nothing after the number.
    for (const char* text : {"alice 007", "alice  7", "alice 7 8", "alice", " 7", "alice ", "alice 0", "alice -7",
                             "alice +7", "alice 9223372036854775808", "al\tice 7", "alice 7x", ""})
        EXPECT_EQ(RequestKey::TryParse(text), std::nullopt) << "'" << text << "'";

    EXPECT_THROW(RequestKey("", 1), ArgumentError);
    EXPECT_THROW(RequestKey("a b", 1), ArgumentError);
    EXPECT_THROW(RequestKey("a", 0), ArgumentOutOfRangeError);
    EXPECT_EQ(RequestKey("a", 1), RequestKey("a", 1));
    EXPECT_NE(RequestKey("a", 1), RequestKey("a", 2));
    // Equal keys must hash alike, or an unordered container would miss them.
    EXPECT_EQ(std::hash<RequestKey>()(RequestKey("a", 1)), std::hash<RequestKey>()(RequestKey("a", 1)));
}

TEST(StartRequestTracker, MatchesAnswersToThePendingRequest) {
    StartRequestTracker tracker;
    // A request takes the counter plus one, so the two below get 41 and 42.
    tracker.SetCounter(40);
    RequestKey first = tracker.NewRequest("alice");
    // Replaces the first request as the pending one, so a report for 41 is out of date from here
    // on.
    RequestKey second = tracker.NewRequest("alice");
    EXPECT_EQ(first.Number(), 41);
    EXPECT_EQ(second.Number(), 42);
    EXPECT_TRUE(tracker.Pending());
    EXPECT_EQ(tracker.PendingNumber(), 42);

    std::optional<StartCheckReport> stale = StartCheckReport(16, -1, 0, -1, "alice", 41);
    std::optional<StartCheckReport> otherCase = StartCheckReport(16, -1, 0, -1, "Alice", 42);
    std::optional<StartCheckReport> answer = StartCheckReport(13, 3, 7, -1, "alice", 42);
    EXPECT_FALSE(tracker.TryAccept(stale, "alice"));
    EXPECT_FALSE(tracker.TryAccept(otherCase, "Alice"));
    // The report fits the pending request, but the name passed in does not.
    EXPECT_FALSE(tracker.TryAccept(answer, "bob"));
    EXPECT_FALSE(tracker.TryAccept(std::nullopt, "alice"));
    EXPECT_TRUE(tracker.TryAccept(answer, "alice"));
    EXPECT_FALSE(tracker.Pending());
    EXPECT_EQ(tracker.Answer(), answer);
    // Accepting ended the pending state, so the same report cannot be taken twice.
    EXPECT_FALSE(tracker.TryAccept(answer, "alice"));

    // The stored answer concerns client 3, so asking for client 2 leaves it alone. The return
    // value tells whether something was cleared, hence the false from Reset.
    EXPECT_FALSE(tracker.ClearAnswerOf(2));
    EXPECT_TRUE(tracker.ClearAnswerOf(3));
    EXPECT_FALSE(tracker.Reset());

    // This is request 43, so cancelling 42 must not touch it.
    tracker.NewRequest("alice");
    EXPECT_FALSE(tracker.CancelNumber(42));
    EXPECT_FALSE(tracker.ClearExcept("alice"));
    EXPECT_TRUE(tracker.Pending());
    EXPECT_TRUE(tracker.ClearExcept("bob"));
    EXPECT_FALSE(tracker.Pending());
    tracker.NewRequest("alice");
    EXPECT_TRUE(tracker.CancelNumber(44));
    EXPECT_FALSE(tracker.Reset());

    EXPECT_THROW(tracker.SetCounter(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(tracker.NewRequest("a b"), ArgumentError);
    // The two failed calls left the counter at 44, so a refused name uses up no number.
    EXPECT_EQ(tracker.Counter(), 44);
    // No number follows the largest value, so the next request must raise instead of overflowing.
    tracker.SetCounter(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(tracker.NewRequest("alice"), InvalidOperationError);
}

} // namespace StartCheckTests
} // namespace Veltor
