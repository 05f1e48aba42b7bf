/*
 * Tests flags that follow a fact about the unit or its surroundings: a source event, a creation
 * value, a state, a condition, a notice, or the terrain. The usual pattern is to build a unit with
 * the component, change the fact, call the matching notification and read the flag level. Several
 * tests keep the stored fact and the notification apart, to show which of the two a component
 * relies on. TerrainWorld supplies a map with a known boundary for the terrain tests.
 */
#include "Veltor.Mods.Common/Flags/ConditionFlags.h"
#include "Veltor.Mods.Common/Flags/CreationFlags.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Common/Flags/SourceEventFlag.h"
#include "Veltor.Mods.Common/Flags/TerrainTypeFlag.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Helpers/RulesWorld.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FactFlagTests {

using Testing::FlagParts;
using Testing::FlagWorld;

TEST(SourceEventFlag, LingersAfterTheStopOfAnAcceptedSource) {
    FlagWorld w;
    SourceEventFlagConfig config;
    config.FlagName = "mark";
    config.AcceptedSources = {"drill"};
    config.LingerTicks = 2;
    auto made = std::make_unique<SourceEventFlag>(config);
    SourceEventFlag* flag = made.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(made)));

    flag->OnSourceEventStarted(unit, "saw");
    EXPECT_EQ(FlagWorld::Level(unit), 0) << "not an accepted source";
    flag->OnSourceEventStarted(unit, "drill");
    // The stop carries no source name; it ends the event accepted above and starts the 2 linger
    // ticks.
    flag->OnSourceEventStopped(unit);
    std::vector<int32_t> levels;
    for (int tick = 0; tick < 3; ++tick) {
        // Read before the tick, so the entries are the levels after 0, 1, 2 and 3 ticks. With a
        // linger of 2 the second tick ends the flag, giving 1, 1, 0, 0.
        levels.push_back(FlagWorld::Level(unit));
        flag->Tick(unit);
    }
    levels.push_back(FlagWorld::Level(unit));
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 1, 0, 0}));
}

TEST(InitValueFlag, GrantsForGoodWhenTheCreationValueMatches) {
    struct Case {
        int32_t Value;
        int32_t Level;
    };
    // The accepted values are left at the config's default, which has to match 1 but neither 2 nor
    // 0.
    for (Case c : {Case{1, 1}, Case{2, 0}, Case{0, 0}}) {
        FlagWorld w;
        InitValueFlagConfig config;
        config.FlagName = "mark";
        SimEntity& unit = w.Unit(w.human, FlagParts(std::make_unique<InitValueFlag>(config, c.Value)));
        EXPECT_EQ(FlagWorld::Level(unit), c.Level) << c.Value;
    }
}

class FlagTestState final : public Object, public IntStateSource {
public:
    // Set directly by the test, without telling the flag component, so the stored state and the
    // notified one can differ.
    int32_t State = 0;
    int32_t CurrentState() const override { return State; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FlagTestState>("FlagTestState").Interface<IntStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(StateMaskFlag, HoldsTheFlagWhileEnabledAndTheStateHasAMaskBit) {
    FlagWorld w;
    StateMaskFlagConfig config;
    config.FlagName = "mark";
    // Bits 2 and 4: state 1 shares no bit with 6 and gives no flag, while 2, 4 and 6 do.
    config.StateMask = 6;
    Testing::SetCondition(config, "deployed");
    auto state = std::make_unique<FlagTestState>();
    FlagTestState* source = state.get();
    auto made = std::make_unique<StateMaskFlag>(config);
    StateMaskFlag* flag = made.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(state), std::move(made)));
    ASSERT_EQ(flag->Source(), source);

    source->State = 2;
    flag->OnStateChanged(unit, 2);
    EXPECT_EQ(FlagWorld::Level(unit), 0) << "disabled";
    // No notification follows the grant, so the flag can only come from reading the source's
    // stored state, still 2.
    const int32_t deployed = unit.GrantFlag("deployed");
    EXPECT_EQ(FlagWorld::Level(unit), 1) << "the enabling reads the current state";
    // The source still holds 2 here; the notified value 1 is what decides.
    flag->OnStateChanged(unit, 1);
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    flag->OnStateChanged(unit, 4);
    flag->OnStateChanged(unit, 6);
    EXPECT_EQ(FlagWorld::Level(unit), 1) << "one token";
    unit.RevokeFlag(deployed);
    EXPECT_EQ(FlagWorld::Level(unit), 0);

    // This unit has no state source, which must fail while it is being created and not at the
    // first notification.
    StateMaskFlagConfig orphan;
    EXPECT_THROW(w.Unit(w.human, FlagParts(std::make_unique<StateMaskFlag>(orphan))), NullReferenceError);
}

TEST(EnabledFlag, FollowsTheConditionAndGoesWithTheEntity) {
    FlagWorld w;
    EnabledFlagConfig config;
    config.FlagName = "mark";
    Testing::SetCondition(config, "on");
    auto made = std::make_unique<EnabledFlag>(config);
    EnabledFlag* flag = made.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(made)));
    const int32_t on = unit.GrantFlag("on");
    EXPECT_EQ(FlagWorld::Level(unit), 1);
    unit.RevokeFlag(on);
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    unit.GrantFlag("on");
    // The condition still holds at this point, so the flag is dropped by the disposal itself.
    flag->Disposing(unit);
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    EXPECT_EQ(flag->Token(), NoFlagToken);
}

TEST(NoticeFlags, APairHoldsOneTokenAndTheRelayGrantsThroughMatchingGranters) {
    FlagWorld w;
    NotificationPairFlagConfig pairConfig;
    pairConfig.FlagName = "open";
    auto pair = std::make_unique<NotificationPairFlag>(pairConfig);
    NotificationPairFlag* doors = pair.get();

    ExternalFlagGranterConfig shield, haste;
    shield.FlagName = "shield";
    haste.FlagName = "haste";
    ExternalGrantRelayConfig relayConfig;
    relayConfig.FirstFlag = "shield";
    relayConfig.FirstDuration = 2;
    relayConfig.SecondFlag = "cloak"; // no granter of it
    auto relay = std::make_unique<ExternalGrantRelay>(relayConfig);
    ExternalGrantRelay* relayed = relay.get();
    SimEntity& unit =
        w.Unit(w.human, FlagParts(std::move(pair), std::move(relay), std::make_unique<ExternalFlagGranter>(&haste),
                                  std::make_unique<ExternalFlagGranter>(&shield)));
    // The grant notices take the entity the grant comes from; here it belongs to another
    // participant and has no parts of its own.
    SimEntity& source = w.Unit(w.bot, {});

    doors->OnPairOpened(unit);
    // A repeated opening must not add a second token, or the single close below would leave the
    // level at 1.
    doors->OnPairOpened(unit);
    EXPECT_EQ(FlagWorld::Level(unit, "open"), 1);
    doors->OnPairClosed(unit);
    EXPECT_EQ(FlagWorld::Level(unit, "open"), 0);

    relayed->OnSecondGrantNotice(unit, source);
    // With no granter for "cloak" the notice does nothing; in particular it does not fall back to
    // the "haste" granter.
    EXPECT_EQ(FlagWorld::Level(unit, "cloak") + FlagWorld::Level(unit, "haste"), 0);
    // "haste" is the first granter on the unit, so reaching "shield" shows that the relay chooses
    // by flag name and not by position.
    relayed->OnFirstGrantNotice(unit, source);
    std::vector<int32_t> levels;
    for (int tick = 0; tick < 4; ++tick) {
        // Read before the tick: the third 1 is the expiry tick itself, through which a timed grant
        // still lasts, and the flag is gone one tick later.
        levels.push_back(FlagWorld::Level(unit, "shield"));
        w.world.Tick();
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 1, 1, 0})) << "a timed grant of 2 ticks";
}

// Cells with x >= 4 are rock, the others grass.
struct TerrainWorld {
    TerrainWorld() {
        // Set before Start, so that the world is started with this terrain rule in place.
        w.cells.tileOf = [](int32_t u, int32_t) { return u >= 4 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0); };
        w.Start();
    }
    SimEntity* Unit(std::unique_ptr<Object> flag, Int3Position at) {
        // Filled by push_back because a unique_ptr cannot be moved out of an initializer list.
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(flag));
        return w.Unit(w.viewer, at, std::move(parts));
    }
    Testing::RulesWorld w;
};

TEST(TerrainTypeFlag, HoldsTheFlagOnListedTerrain) {
    TerrainWorld t;
    TerrainTypeFlagConfig config;
    config.FlagName = "mark";
    config.TerrainTypes = {"Rock"};
    auto made = std::make_unique<TerrainTypeFlag>(config, std::vector<std::string>{});
    TerrainTypeFlag* flag = made.get();
    // 2560 is 2 * 1024 + 512, the middle of cell 2, which is grass.
    SimEntity* unit = t.Unit(std::move(made), Int3Position(2560, 2560, 0));
    auto& spot = unit->Get<Testing::Spot>();
    EXPECT_EQ(flag->LastTerrain(), "Grass");

    struct Step {
        int32_t X;
        int32_t Level;
    };
    // Column 40 also satisfies x >= 4, yet it must not hold the flag, so the tile rule alone does
    // not decide the result. The step to 6 afterwards shows that the flag can come back.
    for (Step s : {Step{4, 1}, Step{5, 1}, Step{3, 0}, Step{40, 0}, Step{6, 1}}) {
        const int32_t token = flag->Token();
        // The position is changed directly and the component is told afterwards. The cells passed
        // to it are default values in every step, so the differing results come from this
        // position.
        spot.at = Int3Position(s.X * 1024 + 512, 2560, 0);
        flag->PositionChanged(*unit, PackedCell(), PackedCell());
        EXPECT_EQ(FlagWorld::Level(*unit), s.Level) << "cell x " << s.X;
        if (s.X == 5) {
            // Cell 5 is visited straight after cell 4, both rock, so the flag must be kept and not
            // revoked and granted anew.
            EXPECT_EQ(flag->Token(), token) << "same terrain, same token";
        }
    }
}

TEST(MapTerrainSetFlag, GrantsForGoodOnAListedTerrainSet) {
    TerrainWorld t;
    // Taken from the map itself, so the cases do not depend on the name the test world uses.
    const std::string set = t.w.World().Map()->TileSetId;
    struct Case {
        std::set<std::string> Sets;
        int32_t Level;
    };
    // The name has to match as a whole: a longer name starting with the map's set gives no flag.
    // An empty list gives none either; it does not mean every set.
    for (const Case& c : {Case{{set, "desert"}, 1}, Case{{set + "-winter"}, 0}, Case{{}, 0}}) {
        MapTerrainSetFlagConfig config;
        config.FlagName = "mark";
        config.TerrainSets = c.Sets;
        SimEntity* unit = t.Unit(std::make_unique<MapTerrainSetFlag>(config), Int3Position(2560, 2560, 0));
        EXPECT_EQ(FlagWorld::Level(*unit), c.Level) << c.Sets.size();
    }
}

} // namespace FactFlagTests
} // namespace Veltor::Common
