/*
 * Tests how ammunition pools are refilled while their carrier stands at a host. The configuration
 * picks the pools by name, and TickRefill then advances each picked pool by its own countdown and
 * reports when they are full. The first tests call it directly and compare the rounds after each
 * tick. Later ones go through the resupply and docking actions, which ask the same component
 * whether service is needed, and the last loads the settings from text.
 */
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"

#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Movement/Air/DockTestWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReloadAtHostTests {

using Testing::DockTestWorld;

// One pool of the carrier. A starting value of -1 means the pool begins full.
struct PoolSpec {
    std::string name;
    int32_t capacity, starting, perRefill, interval;
};

// A flyer carrying the pools given and refilled at "pad" kinds, and a pad
// under it.
struct ReloadWorld : DockTestWorld {
    // Its configurations must outlive the world's components.
    ~ReloadWorld() { ReleaseWorld(); }
    // The pad shares cell (5, 5) with the flyer, which Carrier places at height 0, so service can
    // begin without a flight.
    ReloadWorld() { pad = &Pad(PackedCell(5, 5)); }

    // Without names the configuration's default: the primary pool.
    SimEntity& Carrier(const std::vector<PoolSpec>& pools, std::optional<std::vector<std::string>> refilled = {}) {
        reload.Hosts = {"pad"};
        // Replaces the default list only when one is given. An empty list counts as given and so
        // differs from no list at all.
        if (refilled) reload.Pools = std::move(*refilled);
        std::vector<std::unique_ptr<Object>> parts;
        for (const PoolSpec& spec : pools) {
            // A reference into the deque stays valid when more elements are added at the end. With
            // a vector, growth could move the configurations that earlier pools were given.
            AmmoPoolConfig& config = poolConfigs.emplace_back();
            config.PoolName = spec.name;
            config.RoundCapacity = spec.capacity;
            config.StartingRounds = spec.starting;
            config.RoundsPerRefill = spec.perRefill;
            config.RefillInterval = spec.interval;
            parts.push_back(std::make_unique<AmmoPool>(config));
        }
        parts.push_back(std::make_unique<ReloadAtHost>(reload));
        parts.push_back(std::make_unique<Testing::DockTestSight>());
        return AddFlyer(config, Above(PackedCell(5, 5), 0), TurnAngle(0), std::move(parts));
    }
    // The index counts the pools that are refilled, not those the entity carries; at() throws when
    // it is out of range.
    static AmmoPool& Pool(SimEntity& e, std::size_t i) { return *e.Get<ReloadAtHost>().Pools().at(i); }
    // Reads every pool on the entity, refilled or not, so a test can see that a pool left out was
    // not touched.
    static std::vector<int32_t> Rounds(SimEntity& e) {
        std::vector<int32_t> rounds;
        for (AmmoPool& pool : e.All<AmmoPool>()) rounds.push_back(pool.RoundsLeft());
        return rounds;
    }

    std::deque<AmmoPoolConfig> poolConfigs;
    ReloadAtHostConfig reload;
    SimEntity* pad = nullptr;
};

// The table gives the rounds after each tick, and its length is the number of ticks until the pool
// is full.
TEST(ReloadAtHost, APoolTakesItsRoundsPerRefillOnceEveryRefillInterval) {
    struct Case {
        PoolSpec pool;
        std::vector<int32_t> roundsPerTick; // after each tick until full
    };
    // In the first row the pool starts at 1 of 5 and gains 2 on every third tick: two ticks at 1,
    // three at 3, then 5 on tick six. The last row starts full, so it expects no tick of service.
    const Case cases[] = {
        {{"primary", 5, 1, 2, 3}, {1, 1, 3, 3, 3, 5}},
        {{"primary", 4, 0, 1, 1}, {1, 2, 3, 4}},
        // No rounds a step would keep the entity at the host for good.
        {{"primary", 3, 0, 0, 2}, {0, 1, 1, 2, 2, 3}},
        // An interval of 0 refills on every tick; a refill is clamped to the capacity.
        {{"primary", 4, 1, 10, 0}, {4}},
        {{"primary", 3, -1, 1, 5}, {}},
    };
    for (const Case& c : cases) {
        ReloadWorld w;
        SimEntity& carrier = w.Carrier({c.pool});
        ReloadAtHost& reload = carrier.Get<ReloadAtHost>();
        // An empty list of expected rounds stands for a pool that starts full, so the two must
        // agree before the first tick.
        EXPECT_EQ(reload.AnyElementNotFull(), !c.roundsPerTick.empty()) << c.pool.capacity;
        std::vector<int32_t> seen;
        for (std::size_t i = 0; i < c.roundsPerTick.size(); ++i) {
            // Also the tick that fills the pool is a tick of service.
            EXPECT_FALSE(reload.TickRefill(carrier, *w.pad)) << c.pool.capacity << " tick " << i;
            seen.push_back(ReloadWorld::Pool(carrier, 0).RoundsLeft());
        }
        EXPECT_EQ(seen, c.roundsPerTick) << c.pool.capacity;
        EXPECT_FALSE(reload.AnyElementNotFull());
        // Full pools are reported one tick later and left alone, the next
        // wait a whole interval again.
        EXPECT_TRUE(reload.TickRefill(carrier, *w.pad));
        // The countdown is back at the full interval, so a later visit doesn't inherit a wait that
        // is partly over.
        EXPECT_EQ(ReloadWorld::Pool(carrier, 0).RefillCountdown(), c.pool.interval);
    }
}

// Two pools with different intervals share one host, then one of two pools is left out.
TEST(ReloadAtHost, OnlyTheNamedPoolsAreRefilledAndEachKeepsItsOwnPace) {
    ReloadWorld all;
    SimEntity& both = all.Carrier({{"primary", 2, 0, 1, 1}, {"secondary", 2, 0, 1, 2}}, {{"primary", "secondary"}});
    ReloadAtHost& reload = both.Get<ReloadAtHost>();
    ASSERT_EQ(reload.Pools().size(), 2u);
    // Rounds are recorded after each call that reports unfinished work. The cap of 10 ends the
    // loop if full pools are never reported, and the comparison below then fails.
    std::vector<std::vector<int32_t>> seen;
    while (!reload.TickRefill(both, *all.pad) && seen.size() < 10) seen.push_back(ReloadWorld::Rounds(both));
    // The primary gains a round on ticks 1 and 2, the secondary on ticks 2 and 4. Being full, the
    // primary stays at 2 while the other catches up, and the fifth call ends the loop without an
    // entry.
    EXPECT_EQ(seen, (std::vector<std::vector<int32_t>>{{1, 0}, {2, 1}, {2, 1}, {2, 2}}));

    ReloadWorld named;
    SimEntity& one = named.Carrier({{"primary", 2, 0, 1, 1}, {"secondary", 2, 0, 1, 1}}, {{"secondary"}});
    ReloadAtHost& secondary = one.Get<ReloadAtHost>();
    ASSERT_EQ(secondary.Pools().size(), 1u);
    EXPECT_EQ(secondary.Pools()[0]->Config().PoolName, "secondary");
    EXPECT_FALSE(secondary.TickRefill(one, *named.pad));
    EXPECT_FALSE(secondary.TickRefill(one, *named.pad));
    EXPECT_TRUE(secondary.TickRefill(one, *named.pad));
    // The empty pool it does not refill leaves nothing to wait for.
    EXPECT_FALSE(secondary.AnyElementNotFull());
    // The primary still has 0 rounds, although service was reported as finished.
    EXPECT_EQ(ReloadWorld::Rounds(one), (std::vector<int32_t>{0, 2}));
}

TEST(ReloadAtHost, WithoutNamesOnlyThePrimaryPoolIsRefilledAndAnEmptyListRefillsNone) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> refilled;
        std::vector<std::string> pools;
    };
    const Case cases[] = {
        {"no names", std::nullopt, {"primary"}},
        {"an empty list", std::vector<std::string>{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReloadWorld w;
        // The secondary pool is added first, so choosing the first pool instead of the one named
        // "primary" would show.
        SimEntity& carrier = w.Carrier({{"secondary", 2, 0, 1, 1}, {"primary", 2, 0, 1, 1}}, c.refilled);
        std::vector<std::string> pools;
        for (const AmmoPool* pool : carrier.Get<ReloadAtHost>().Pools()) pools.push_back(pool->Config().PoolName);
        EXPECT_EQ(pools, c.pools);
    }
}

TEST(ReloadAtHost, ANamedPoolTheEntityLacksIsAContentError) {
    ReloadWorld w;
    // The error comes while the carrier is being built, so a misspelt name is reported at once and
    // not at the first visit to a host. One valid name in the list doesn't excuse the other.
    EXPECT_THROW(w.Carrier({{"primary", 2, 0, 1, 1}}, {{"primary", "torpedoes"}}), ContentError);
    // The primary pool is only the default: an entity may have none.
    ReloadWorld bare;
    EXPECT_TRUE(bare.Carrier({}).Get<ReloadAtHost>().Pools().empty());
}

// Runs the refill through the resupply action, as a unit at a host would.
TEST(ReloadAtHost, TheServiceAtAListedHostRunsUntilEveryPoolIsFull) {
    ReloadWorld w;
    SimEntity& carrier = w.Carrier({{"primary", 3, 0, 1, 2}});
    auto action = std::make_shared<ResupplyAtHostAction>(carrier, *w.pad, 0, false);
    EXPECT_EQ(action->Needs(), RefillNeeded);
    carrier.QueueAction(false, action);
    int ticks = 0;
    std::vector<int32_t> rounds;
    // One round every second tick fills the pool on tick 6, and tick 7 clears the need. The limit
    // of 20 keeps a need that never clears from hanging the test.
    while (action->Needs() != 0 && ticks < 20) {
        carrier.Tick();
        rounds.push_back(ReloadWorld::Rounds(carrier)[0]);
        ++ticks;
    }
    // Full pools are seen one tick after the last refill.
    EXPECT_EQ(rounds, (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3}));
    // Served, the flyer leaves the pad.
    EXPECT_EQ(DockTestWorld::Children(*action), std::vector<std::string>{"ClimbToCruiseAction"});

    // Another kind of host, or full pools, leave nothing to do.
    ReloadWorld other;
    SimEntity& elsewhere = other.Carrier({{"primary", 3, 0, 1, 2}});
    // Its kind, "depot", isn't in the Hosts list, which holds "pad" alone, so the empty pool
    // creates no need here.
    SimEntity& depot = other.Pad(PackedCell(7, 5), 0, "depot");
    EXPECT_EQ(ResupplyAtHostAction(elsewhere, depot, 0, false).Needs(), 0);
    ReloadWorld full;
    SimEntity& loaded = full.Carrier({{"primary", 3, -1, 1, 2}});
    EXPECT_EQ(ResupplyAtHostAction(loaded, *full.pad, 0, false).Needs(), 0);
}

TEST(ReloadAtHost, DockingAcceptsAListedHostWhileSomeRefilledPoolHasRoom) {
    struct Case {
        std::vector<PoolSpec> pools;
        std::vector<std::string> refilled;
        bool accepted;
    };
    // A single pool with room is enough, as the second row shows with a full primary and an empty
    // secondary. The last row has the same pools but doesn't refill the secondary, so the host is
    // refused.
    const Case cases[] = {
        {{{"primary", 4, 1, 1, 1}}, {"primary"}, true},
        {{{"primary", 4, -1, 1, 1}, {"secondary", 2, 0, 1, 1}}, {"primary", "secondary"}, true},
        {{{"primary", 4, -1, 1, 1}}, {"primary"}, false},
        // Only the pools it refills count.
        {{{"primary", 4, -1, 1, 1}, {"secondary", 2, 0, 1, 1}}, {"primary"}, false},
    };
    for (const Case& c : cases) {
        ReloadWorld w;
        SimEntity& carrier = w.Carrier(c.pools, c.refilled);
        // Built only to be asked about the host; it is never queued, so the carrier doesn't act on
        // it.
        const DockAtEntityAction dock(carrier, w.pad, false);
        EXPECT_EQ(dock.IsAcceptableHost(carrier, *w.pad), c.accepted) << c.pools.size() << " " << c.refilled.size();
    }

    // A count set past the capacity reads as full, as the refill sees it.
    ReloadWorld w;
    SimEntity& carrier = w.Carrier({{"primary", 4, 0, 1, 1}, {"secondary", 2, 0, 1, 1}}, {{"primary", "secondary"}});
    // Nine rounds in a pool of four: the dock entry must report 4 of 4, since a count above the
    // maximum would not read as full in a comparison for equality.
    ReloadWorld::Pool(carrier, 0).SetRoundsLeft(9);
    const std::vector<DockEntry> entries = carrier.Get<ReloadAtHost>().DockEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Count, 4);
    EXPECT_EQ(entries[0].Maximum, 4);
    EXPECT_EQ(entries[1].Count, 0);
    EXPECT_EQ(entries[1].Maximum, 2);
}

TEST(ReloadAtHost, SettingsLoadByName) {
    ReloadAtHostConfig config;
    // The tabs make Hosts and Pools children of the ReloadAtHost entry, whose node is what the
    // loader reads the fields from.
    const std::string_view text = "ReloadAtHost:\n\tHosts: airfield, depot\n\tPools: secondary, primary\n";
    for (const TextEntry& entry : ParseTextString(text, "test", true))
        TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
    // Hosts is a set, so its order in the text doesn't matter, while Pools is a vector and keeps
    // the order as written.
    EXPECT_EQ(config.Hosts, (std::set<std::string>{"airfield", "depot"}));
    EXPECT_EQ(config.Pools, (std::vector<std::string>{"secondary", "primary"})) << "the list replaces the default";
}

} // namespace ReloadAtHostTests
} // namespace Veltor::Common
