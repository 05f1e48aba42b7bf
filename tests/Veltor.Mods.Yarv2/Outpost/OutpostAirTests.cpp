// The outpost package's aircraft in its own matches: a hawk out of rockets
// lands on its owner's helipad and is rearmed there, and a mothership by an
// enemy launches its drones, which come back and dock once the enemy is
// gone. The match report counts each landing, launch and recovery.

#include "../../Veltor.Mods.Common/Tooling/PackageMatchScene.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {
namespace OutpostAirTests {

namespace fs = std::filesystem;

// Both tests share one shape: RunPassive plays a whole match, and its observer places the units on
// tick 5 and samples them on later ticks into locals captured by reference. The checks run only
// after the match has ended. States such as rounds or docked drones come from those samples, while
// numbers of events come from the match result through ActivityOf. The placed entities are held by
// shared pointers, so a test can still ask about them once the run is over.
void RegisterOutpostTypes(TypeRegistry& registry) {
    Common::HeadlessMatchContent::RegisterEngineAndCommon(registry);
    registry.AddModule("Veltor.Mods.Yarv2", &Yarv2::RegisterTypes);
}

// Loaded once: every match below runs on it.
std::shared_ptr<Common::HeadlessMatchContent> Outpost() {
    // The static is built on the first call and stays until the program ends. Should the
    // constructor throw, it counts as not built and the next call tries again.
    static const std::shared_ptr<Common::HeadlessMatchContent> content = std::make_shared<Common::HeadlessMatchContent>(
        fs::path(VELTOR_SOURCE_DIR) / "content" / "outpost", &RegisterOutpostTypes);
    return content;
}

ParticipantObject& Playing(SimulationWorld& world, const std::string& faction) {
    return Common::Testing::PlayingFaction(world, faction);
}

std::shared_ptr<SimEntity> Place(SimulationWorld& world, const std::string& type, ParticipantObject& owner,
                                 PackedCell cell) {
    return Common::Testing::PlaceForOwner(world, type, owner, cell);
}

// A match of two passive computers on Duel, vanguard first; the observer
// sees every tick.
Common::HeadlessMatchResult RunPassive(int32_t ticks, const std::function<void(SimulationWorld&, int32_t)>& observe) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = fs::path(VELTOR_SOURCE_DIR) / "content" / "outpost";
    settings.GameSeed = 3;
    settings.Map = "Duel";
    settings.TickLimit = ticks;
    // The faction names double as keys: Playing finds a side by them and ActivityOf matches them
    // against the result, so a change here has to be made in the tests too.
    settings.Bots = {{"", "vanguard", "passive"}, {"", "syndicate", "passive"}};
    Common::HeadlessMatchRunner runner(settings, Outpost());
    // Set before Run, since Run plays the match to its end. The observer's references to a test's
    // locals stay valid because the match is over before this function returns.
    runner.SetTickObserver(observe);
    return runner.Run();
}

// Tells two kinds of nothing apart: 0 when the faction played but had no such activity, -1 when no
// bot played it. A misspelt faction therefore cannot pass for a count of zero.
int64_t ActivityOf(const Common::HeadlessMatchResult& result, const std::string& faction, const char* kind) {
    for (const Common::BotMatchCounters& bot : result.Bots)
        if (bot.FactionPlayed == faction) {
            auto it = bot.Activity.find(kind);
            return it == bot.Activity.end() ? 0 : it->second;
        }
    return -1;
}

TEST(OutpostAir, AHawkOutOfRocketsLandsOnItsHelipadAndIsRearmed) {
    std::shared_ptr<SimEntity> pad, hawk;
    bool landedOnPad = false;
    int32_t roundsAtLanding = -1, roundsLater = -1;
    const Common::HeadlessMatchResult result = RunPassive(1500, [&](SimulationWorld& world, int32_t tick) {
        if (tick == 5) {
            ParticipantObject& owner = Playing(world, "vanguard");
            pad = Place(world, "helipad", owner, PackedCell(20, 20));
            hawk = Place(world, "hawk", owner, PackedCell(26, 26));
            // Emptied before the docking action is queued, so the landing is made with no rounds
            // and a later count above zero has to come from rearming.
            hawk->Get<Common::AmmoPool>().SetRoundsLeft(0);
            hawk->QueueAction(false, std::make_shared<Common::DockAtEntityAction>(*hawk, nullptr, false));
        }
        // Leaves on the placing tick as well, so the first sample is taken on tick 6.
        if (tick <= 5 || hawk == nullptr) return;
        // Read before the return below, so it goes on following the pool after the landing and
        // ends as the count on the last tick. The count at landing is frozen instead.
        roundsLater = hawk->Get<Common::AmmoPool>().RoundsLeft();
        if (landedOnPad) return;
        const Common::AirMover* mover = Common::AirMover::Of(*hawk);
        if (mover->Height() == mover->LandingHeight()) {
            // Compares squares, so no root is needed: the hawk counts as on the pad within 1024
            // units of its centre, height left out. If it touches down farther off, the flag stays
            // false and the next ticks look again, overwriting the rounds noted below.
            landedOnPad = (hawk->CenterPosition() - pad->CenterPosition()).HorizontalLengthSquared() <= 1024 * 1024;
            roundsAtLanding = hawk->Get<Common::AmmoPool>().RoundsLeft();
        }
    });
    ASSERT_TRUE(result.Succeeded());
    ASSERT_NE(hawk, nullptr);
    EXPECT_TRUE(landedOnPad);
    // Zero here together with four at the end shows that the rounds came after touchdown. The
    // starting value of -1 fails this check if the hawk never lands.
    EXPECT_EQ(roundsAtLanding, 0);
    EXPECT_EQ(roundsLater, 4);
    // On the pad, then, served and off again with nothing to do, where it is.
    EXPECT_EQ(ActivityOf(result, "vanguard", "landing"), 2);
}

TEST(OutpostAir, AMothershipLaunchesADroneAtAnEnemyAndRecoversItOnceTheEnemyIsGone) {
    std::shared_ptr<SimEntity> carrier, enemy;
    int32_t outMost = 0, dockedAtEnd = -1;
    const Common::HeadlessMatchResult result = RunPassive(2000, [&](SimulationWorld& world, int32_t tick) {
        if (tick == 5) {
            carrier = Place(world, "mothership", Playing(world, "vanguard"), PackedCell(20, 20));
            enemy = Place(world, "syndicate-hauler", Playing(world, "syndicate"), PackedCell(24, 20));
        }
        // A dead carrier is no longer sampled, so the values from its last living tick stand.
        if (carrier == nullptr || carrier->IsDead()) return;
        const auto& spawner = carrier->Get<DockingChildSpawner>();
        // Three is the full complement, so two docked gives one out. The maximum is kept because
        // the drones are expected back by the end, when the current number would be zero again.
        outMost = std::max(outMost, 3 - spawner.DockedCount());
        dockedAtEnd = spawner.DockedCount();
    });
    ASSERT_TRUE(result.Succeeded());
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_GE(outMost, 1);
    EXPECT_EQ(dockedAtEnd, 3);
    const int64_t launches = ActivityOf(result, "vanguard", "launch");
    // Needed beside the equality below: for a faction missing from the result both counts would be
    // -1 and would agree.
    EXPECT_GE(launches, 1);
    EXPECT_EQ(ActivityOf(result, "vanguard", "recover"), launches);
}

} // namespace OutpostAirTests
} // namespace Veltor::Yarv2
