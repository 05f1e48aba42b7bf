/*
 * Tests which replays a filter lets through, by building entries in memory and matching them
 * against one criterion or a few at a time. Entry turns a GameRecord into text and reads it back
 * through ReplayInfoBlock, so the filter sees the same form a stored replay would give. Passes
 * supplies the default key and the fixed time Now, which makes ages exact and independent of the
 * clock. The last test covers the filter kept in the process-wide UI state.
 */
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayFilter.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReplayFilterTests {

using namespace std::chrono_literals;

const std::chrono::sys_seconds Now{std::chrono::sys_days{std::chrono::year{2026} / 12 / 20}};

struct PlayerSpec {
    std::string name;
    std::string faction;
    bool human = true;
};

// The age is counted back from Now to the start of the game, and the duration forward from that
// start. With an age of 1h and a duration of 10min the game ended 50 minutes before Now.
ReplayBrowserEntry Entry(std::chrono::seconds age, std::chrono::seconds duration,
                         std::vector<PlayerSpec> players = {{"Ann", "allies"}, {"Bob", "soviet"}},
                         std::string outcomes = "", std::string map = "Red Ridge") {
    GameRecord record;
    record.ContentId = "tesk";
    record.ContentVersion = "1.0";
    record.MapName = std::move(map);
    record.StartTime = Now - age;
    record.EndTime = record.StartTime + duration;
    for (const PlayerSpec& p : players) {
        auto player = std::make_shared<PlayerRecord>();
        player->Name = p.name;
        player->FactionId = p.faction;
        player->IsHuman = p.human;
        record.AddPlayer(player);
    }
    std::string text = record.ToText();
    // Outcomes are added as one more line of text, which relies on ToText ending its last line.
    // The numbers go by player order: "2, 1" gives Ann 2 and Bob 1.
    if (!outcomes.empty()) text += "Outcomes: " + outcomes + "\n";
    std::optional<ReplayBrowserEntry> entry = ReplayBrowserEntry::FromBlock(ReplayInfoBlock(text));
    EXPECT_TRUE(entry.has_value());
    return std::move(*entry);
}

bool Passes(const ReplayFilter& filter, const ReplayBrowserEntry& entry) {
    // Entry sets no source key on its records, so they count as recorded for the default key and
    // the key test does not decide these cases.
    return filter.Matches(entry, StorageKey::Default(), Now);
}

TEST(ReplayFilterTest, DurationsFallIntoTheirBandsAtTheBoundaries) {
    struct Case {
        std::chrono::seconds duration;
        int32_t band;
    };
    // The lower bound belongs to the longer band: 299s is still band 1 and 300s is band 2, with
    // the next steps at 1200s and 3600s.
    const std::vector<Case> cases = {{0s, 1},    {299s, 1},  {300s, 2},  {1199s, 2},
                                     {1200s, 3}, {3599s, 3}, {3600s, 4}, {100000s, 4}};
    for (const Case& c : cases) {
        const ReplayBrowserEntry entry = Entry(1h, c.duration);
        for (int32_t band = 0; band <= 5; ++band) {
            ReplayFilter filter;
            filter.Duration = band;
            // Bands 0 and 5 filter nothing, so a value past the last band behaves like no choice
            // at all.
            const bool expected = band == 0 || band == 5 || band == c.band;
            EXPECT_EQ(Passes(filter, entry), expected) << c.duration.count() << "s in band " << band;
        }
    }
}

TEST(ReplayFilterTest, DateRangesAboveThreeOrBelowZeroMeanThirtyDays) {
    struct Case {
        int32_t range;
        std::chrono::seconds span;
    };
    // Ranges 1 to 3 stand for one, seven and fourteen days. The values 4, 9 and -1 fall back to
    // thirty days.
    const std::vector<Case> cases = {{1, 24h},      {2, 7 * 24h},  {3, 14 * 24h},
                                     {4, 30 * 24h}, {9, 30 * 24h}, {-1, 30 * 24h}};
    for (const Case& c : cases) {
        ReplayFilter filter;
        filter.DateRange = c.range;
        EXPECT_TRUE(Passes(filter, Entry(c.span, 1min))) << "exactly at the edge, range " << c.range;
        // The game starts one second too early but ends 59 seconds inside the span, so its
        // rejection shows that the start time is what counts.
        EXPECT_FALSE(Passes(filter, Entry(c.span + 1s, 1min))) << "range " << c.range;
    }
    // A default filter sets no date limit, unlike the out-of-range values above.
    EXPECT_TRUE(Passes(ReplayFilter(), Entry(400 * 24h, 1min)));
}

TEST(ReplayFilterTest, OutcomeAndFactionAreTestedOnlyForTheNamedPlayer) {
    const ReplayBrowserEntry entry = Entry(1h, 10min, {{"Ann", "allies"}, {"Bob", "soviet"}}, "2, 1");
    struct Case {
        std::optional<std::string> player;
        int32_t outcome;
        std::optional<std::string> faction;
        bool passes;
    };
    // Outcome 0 asks for no particular result, so "ann" passes although her outcome is 2. Bob with
    // "allies" fails because that is Ann's faction, and another player's faction does not help.
    // Factions ignore case too, as "ALLIES" shows.
    const std::vector<Case> cases = {
        {std::nullopt, 1, "nobody", true}, // ignored without a player
        {"Carl", 0, std::nullopt, false},  // no such player, even at the defaults
        {"ann", 0, std::nullopt, true},    // names ignore case
        {"Ann", 2, "ALLIES", true},
        {"Ann", 1, std::nullopt, false},
        {"Bob", 1, "allies", false},
        {"Bob", 1, "Soviet", true},
        {"", 1, "x", true}, // an empty name is no filter
    };
    for (const Case& c : cases) {
        ReplayFilter filter;
        filter.PlayerName = c.player;
        filter.Outcome = c.outcome;
        filter.Faction = c.faction;
        EXPECT_EQ(Passes(filter, entry), c.passes) << c.player.value_or("(none)") << " " << c.outcome;
    }
    // OutcomeOf takes the player's position in the record, counted from 0.
    EXPECT_EQ(Entry(1h, 1min, {{"Ann", "a"}}, "").OutcomeOf(0), 0) << "no outcome entry: undecided";
}

TEST(ReplayFilterTest, GameKindMapTitleAndTheSourceKeyNarrowTheList) {
    // One human and one bot make this kind 1; the default two humans below make kind 2, so bots do
    // not count.
    const ReplayBrowserEntry single = Entry(1h, 1min, {{"Ann", "a"}, {"Bot", "b", false}});
    const ReplayBrowserEntry several = Entry(1h, 1min);
    ReplayFilter filter;
    filter.GameKind = 1;
    EXPECT_TRUE(Passes(filter, single));
    EXPECT_FALSE(Passes(filter, several));
    filter.GameKind = 2;
    EXPECT_FALSE(Passes(filter, single));
    EXPECT_TRUE(Passes(filter, several));

    // A new filter, so the GameKind left over from above cannot affect the map checks.
    ReplayFilter map;
    map.MapTitle = "RED RIDGE";
    EXPECT_TRUE(Passes(map, several));
    map.MapTitle = "Blue Lake";
    EXPECT_FALSE(Passes(map, several));

    const StorageKey other = StorageKey("other", std::string(64, 'a'));
    // The source key is compared even when the filter itself is at its defaults.
    EXPECT_FALSE(ReplayFilter().Matches(several, other, Now)) << "recorded for the default key";
}

TEST(ReplayFilterTest, TheProcessFilterIsDefaultOnlyWithEveryFieldAtItsDefault) {
    // The state is shared by the whole process, so an earlier test could have left a changed
    // filter behind.
    UiProcessState::Reset();
    ReplayFilter& shared = UiProcessState::Current().Replays;
    EXPECT_TRUE(shared.IsDefault());
    shared.MapTitle = "";
    EXPECT_TRUE(shared.IsDefault()) << "an empty text counts as none";
    shared.Outcome = 2;
    EXPECT_FALSE(shared.IsDefault());
    // After the reset the filter is fetched again through Current() instead of through the old
    // reference, and later tests start from the defaults.
    UiProcessState::Reset();
    EXPECT_TRUE(UiProcessState::Current().Replays.IsDefault());
}

} // namespace ReplayFilterTests
} // namespace Veltor::Common
