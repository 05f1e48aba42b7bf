// The frontier package's support powers in its own matches: a capacitor
// charges, is switched on by its owner's request and then discharges at an
// enemy until its charge is used up; an airfield's delivery flies gunships
// in around the picked cell once charged, and its flare lights the picked
// cell for a while; and the computers use them all. The
// match report counts each switch-on as a charge and each delivery.

#include "FrontierPackage.h"
#include "../../Veltor.Mods.Common/Tooling/PackageMatchScene.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierPowersTests {

namespace fs = std::filesystem;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

// Loaded once: every match below runs on it.
std::shared_ptr<Common::HeadlessMatchContent> Frontier() {
    // The load runs on the first call, not at program start. If it throws, the static stays unset
    // and the next call tries again.
    static const std::shared_ptr<Common::HeadlessMatchContent> content =
        std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    return content;
}

// The matches here seat one computer per faction, so a faction's name is enough to pick out a
// participant.
ParticipantObject& Playing(SimulationWorld& world, const std::string& faction) {
    return Common::Testing::PlayingFaction(world, faction);
}

std::shared_ptr<SimEntity> Place(SimulationWorld& world, const std::string& type, ParticipantObject& owner,
                                 PackedCell cell) {
    return Common::Testing::PlaceForOwner(world, type, owner, cell);
}

// The timers are kept by a manager on the participant's own entity, not on the building that feeds
// them, so a power is looked up by owner and key. Callers test the result for null.
Common::ChargeTimer* TimerOf(ParticipantObject& owner, const std::string& key) {
    return owner.ParticipantEntity()->Get<Common::ChargeTimerManager>().TimerFor(key);
}

// Open ground of Duel in the middle of the map, away from both bases.
constexpr PackedCell Field{32, 32};

// Both seats get the same bot type. The first two entries of factions are read unchecked, so a
// caller must pass at least two. The observer runs inside Run, so it may capture the caller's
// locals by reference.
Common::HeadlessMatchResult RunMatch(const std::string& botType, int32_t seed, int32_t ticks,
                                     const std::vector<std::string>& factions,
                                     const std::function<void(SimulationWorld&, int32_t)>& observe = {}) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = FrontierFolder();
    settings.GameSeed = seed;
    settings.Map = "Duel";
    settings.TickLimit = ticks;
    settings.Bots = {{"", factions[0], botType}, {"", factions[1], botType}};
    Common::HeadlessMatchRunner runner(settings, Frontier());
    if (observe) runner.SetTickObserver(observe);
    return runner.Run();
}

// A kind the bot never recorded adds 0 instead of failing. Two bots of the same faction would have
// their counts added together.
int64_t ActivityOf(const Common::HeadlessMatchResult& result, const std::string& faction, const char* kind) {
    int64_t sum = 0;
    for (const Common::BotMatchCounters& bot : result.Bots)
        if (bot.FactionPlayed == faction) {
            auto it = bot.Activity.find(kind);
            if (it != bot.Activity.end()) sum += it->second;
        }
    return sum;
}

TEST(FrontierPowers, ACapacitorSwitchedOnOnceChargedDischargesAtAnEnemyUntilItsChargeIsUsedUp) {
    // The observer only records what it sees, and the checks come after the match. stoppedAtEnd
    // and flagAfter start at the values that fail, so a match that never reaches tick 1100 cannot
    // pass. armedEarly and enemyHurtWhileOff start at passing values and rely on the null checks
    // of timer and enemy below.
    std::shared_ptr<SimEntity> capacitor, enemy;
    const ToggledChargeTimer* timer = nullptr;
    bool armedEarly = false, enemyHurtWhileOff = false, runningOnRequest = false, flagWhileOn = false;
    bool stoppedAtEnd = false, flagAfter = true;
    int32_t ranFor = 0;
    // A flag without an entry and a flag at level 0 both count as not held.
    const auto charged = [](const SimEntity& e) {
        const int32_t* level = e.FlagLevels().Find("charged");
        return level != nullptr && *level > 0;
    };
    const Common::HeadlessMatchResult result =
        RunMatch("passive", 3, 1200, {"dominion", "covenant"}, [&](SimulationWorld& world, int32_t tick) {
            ParticipantObject& owner = Playing(world, "dominion");
            if (tick == 5) {
                capacitor = Place(world, "capacitor", owner, Field);
                return;
            }
            // This skips ticks 1 to 4, and the rest of the match if the placement gave nothing.
            // Tick 5 returned above, so the timer is first looked up one tick after the capacitor
            // is placed.
            if (capacitor == nullptr) return;
            if (tick == 6) {
                // The cast gives null both for a missing timer and for one of another type. Later
                // ticks then return early, and the check after the match reports it.
                timer = dynamic_cast<const ToggledChargeTimer*>(TimerOf(owner, "CapacitorCharge"));
                if (timer == nullptr) return;
                // Asked before it is armed: nothing is sent.
                TimerOf(owner, "CapacitorCharge")->StartAiming();
            }
            if (timer == nullptr) return;
            // Placed at tick 5 with a charge of 500 ticks, the capacitor is full at about tick
            // 505. Looking only up to tick 449 leaves some 55 ticks of slack.
            if (tick < 450 && timer->Armed()) armedEarly = true;
            // By now the charge is complete, so the enemy stands four cells away from a capacitor
            // that is ready but off. The 40 ticks up to the request show that being charged alone
            // does no harm.
            if (tick == 520) {
                enemy = Place(world, "covenant-skimmer", Playing(world, "covenant"), Field + CellOffset(4, 0));
            }
            // The threshold is tied to the skimmer's health in the package's rules: a reading
            // under 320 before tick 560 counts as damage from a discharge nobody switched on.
            if (enemy != nullptr && tick < 560 && enemy->Get<Common::Health>().HitPoints() < 320)
                enemyHurtWhileOff = true;
            // The same call as at tick 6, now with the charge complete. It is the one request that
            // should take effect, which is why the report is expected to count a single charge.
            if (tick == 560) TimerOf(owner, "CapacitorCharge")->StartAiming();
            // The request gets ticks 561 to 569 to take effect. flagWhileOn keeps the last sample
            // taken in that window while the timer runs.
            if (tick > 560 && tick < 570 && timer->Running()) {
                runningOnRequest = true;
                flagWhileOn = charged(*capacitor);
            }
            if (tick > 560 && timer->Running()) ranFor += 1;
            // Switched on near tick 560 and used up in 200 ticks, the charge ends near 760.
            // Another 500 ticks of charging would last until about 1260, so at 1100 the timer is
            // neither running nor armed again.
            if (tick == 1100) {
                stoppedAtEnd = !timer->Running() && !timer->Armed();
                flagAfter = charged(*capacitor);
            }
        });
    ASSERT_TRUE(result.Succeeded());
    ASSERT_NE(timer, nullptr) << "the capacitor feeds its owner's toggled timer";
    EXPECT_FALSE(armedEarly) << "armed only once fully charged (500 ticks)";
    EXPECT_FALSE(enemyHurtWhileOff) << "the discharge is off until switched on";
    EXPECT_TRUE(runningOnRequest);
    EXPECT_TRUE(flagWhileOn) << "the capacitor holds its flag while on";
    // This has to stop the test on null because the next line dereferences the pointer. The shared
    // pointer keeps the entity readable although the match is over.
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->IsDead()) << "the discharge destroys the enemy beside it";
    // The drain of 250 a tick uses a charge of 500 ticks up in 200.
    EXPECT_NEAR(ranFor, 200, 2);
    EXPECT_TRUE(stoppedAtEnd);
    EXPECT_FALSE(flagAfter);
    EXPECT_EQ(ActivityOf(result, "dominion", "charge"), 1);
}

TEST(FrontierPowers, AnAirfieldsDeliveryFliesGunshipsInAroundThePickedCellOnceCharged) {
    std::shared_ptr<SimEntity> airfield;
    // The -1 cannot be mistaken for a count, so the expected 0 early gunships can only come from
    // the look at tick 140.
    int32_t gunshipsEarly = -1, gunships = 0, nearTarget = 0, airborne = 0;
    bool readyAfterUse = true;
    const auto countGunships = [](SimulationWorld& world, ParticipantObject& owner, PackedCell target, int32_t& count,
                                  int32_t& near, int32_t& flying) {
        // The counts are reset on entry, so each call is a snapshot of one tick and not a running
        // total.
        count = near = flying = 0;
        for (const auto& [id, entity] : world.EntitiesById()) {
            if (entity->DescriptorName() != "gunship" || entity->Owner() != &owner || !entity->InWorld()) continue;
            count += 1;
            const PackedCell at = entity->Location();
            // The area is a square, not a circle: around (32, 32) it covers columns and rows 30 to
            // 34, so (34, 30) counts and (35, 32) does not.
            if (std::abs(at.X() - target.X()) <= 2 && std::abs(at.Y() - target.Y()) <= 2) near += 1;
            const Common::AirMover* mover = Common::AirMover::Of(*entity);
            if (mover != nullptr && mover->Height() > 0) flying += 1;
        }
    };
    // The command goes to the world without asking the timer whether it is ready. The early call
    // thus tests that the order itself is refused, not just that a button would be disabled.
    const auto deliver = [](SimulationWorld& world, ParticipantObject& owner) {
        world.IssueCommand(CommandRecord::CreateWithTarget("AirDelivery", owner.ParticipantEntity()->shared_from_this(),
                                                           CommandTarget::Cell(*world.Map(), Field, 0), false));
    };
    const Common::HeadlessMatchResult result =
        RunMatch("passive", 3, 1560, {"dominion", "covenant"}, [&](SimulationWorld& world, int32_t tick) {
            ParticipantObject& owner = Playing(world, "dominion");
            // The airfield stands at (26, 26), outside the square counted around the picked cell,
            // so a gunship waiting at the airfield would not pass as delivered there.
            if (tick == 5) airfield = Place(world, "airfield", owner, Field + CellOffset(-6, -6));
            if (airfield == nullptr) return;
            // Not yet charged: the order does nothing.
            if (tick == 100) deliver(world, owner);
            if (tick == 140) {
                int32_t near = 0, flying = 0;
                countGunships(world, owner, Field, gunshipsEarly, near, flying);
            }
            // The charge has had 1515 ticks since the airfield was placed. If the package's charge
            // time grows, this tick, the look at 1530 and the match's limit of 1560 must move with
            // it.
            if (tick == 1520) deliver(world, owner);
            if (tick == 1530) {
                countGunships(world, owner, Field, gunships, nearTarget, airborne);
                const Common::ChargeTimer* timer = TimerOf(owner, "AirDelivery");
                readyAfterUse = timer != nullptr && timer->IsReady();
            }
        });
    ASSERT_TRUE(result.Succeeded());
    ASSERT_NE(airfield, nullptr);
    EXPECT_EQ(gunshipsEarly, 0) << "no delivery before the charge is complete";
    EXPECT_EQ(gunships, 2);
    EXPECT_EQ(nearTarget, 2) << "within the delivery's radius of the picked cell";
    EXPECT_EQ(airborne, 2) << "they arrive at their cruise height";
    EXPECT_FALSE(readyAfterUse) << "the delivery starts the charge over";
    EXPECT_EQ(ActivityOf(result, "dominion", "delivery"), 1);
}

TEST(FrontierPowers, AFlareBurstsAtThePickedCellAndLightsTheGroundAroundItForAWhile) {
    std::shared_ptr<SimEntity> airfield, enemy;
    // Each value starts as the opposite of what is expected below, so a look that never happens
    // fails the test.
    bool seenBefore = true, seenWhileLit = false, seenAfter = true, flareThere = false, flareGone = false;
    int32_t hitPoints = -1;
    // The returned pointers do not own the entities, so they are used within the same tick and not
    // kept.
    const auto flares = [](SimulationWorld& world) {
        std::vector<SimEntity*> found;
        for (const auto& [id, entity] : world.EntitiesById())
            if (entity->DescriptorName() == "flare" && entity->InWorld()) found.push_back(entity.get());
        return found;
    };
    const Common::HeadlessMatchResult result =
        RunMatch("passive", 3, 1200, {"dominion", "covenant"}, [&](SimulationWorld& world, int32_t tick) {
            ParticipantObject& owner = Playing(world, "dominion");
            // The airfield is 24 cells from the tempest on both axes, so that its own sight does
            // not reveal the enemy. The look at tick 740, before the flare is ordered, confirms
            // this.
            if (tick == 5) {
                airfield = Place(world, "airfield", owner, PackedCell(8, 8));
                enemy = Place(world, "covenant-tempest", Playing(world, "covenant"), Field);
            }
            if (airfield == nullptr || enemy == nullptr) return;
            if (tick == 740) seenBefore = enemy->IsVisibleTo(&owner);
            if (tick == 760)
                world.IssueCommand(CommandRecord::CreateWithTarget("ReconFlare",
                                                                   owner.ParticipantEntity()->shared_from_this(),
                                                                   CommandTarget::Cell(*world.Map(), Field, 0), false));
            if (tick == 800) {
                const std::vector<SimEntity*> lit = flares(world);
                // The size is compared first, so lit[0] is not read when no flare stands.
                flareThere = lit.size() == 1 && lit[0]->Location() == Field && lit[0]->Owner() == &owner;
                seenWhileLit = enemy->IsVisibleTo(&owner);
                hitPoints = enemy->Get<Common::Health>().HitPoints();
            }
            // A flare already standing at tick 800 burns out by 1175 at the latest, given its 375
            // ticks, which is five ticks before this look.
            if (tick == 1180) {
                flareGone = flares(world).empty();
                seenAfter = enemy->IsVisibleTo(&owner);
            }
        });
    ASSERT_TRUE(result.Succeeded());
    EXPECT_FALSE(seenBefore) << "the middle of the map lies out of the owner's sight";
    EXPECT_TRUE(flareThere) << "the flare stands on the picked cell for its owner";
    EXPECT_TRUE(seenWhileLit);
    // The exact value also shows that the burst hit once: a second hit of 40 would leave 670.
    EXPECT_EQ(hitPoints, 750 - 40) << "the burst hits what stands there";
    EXPECT_TRUE(flareGone) << "the light goes out after its 375 ticks";
    EXPECT_FALSE(seenAfter);
}

// The powers' orders have the participant's own entity as their subject.
// A loopback match keeps the last frames' orders past its world: so that
// the entity does not outlive the world it listens to, the world is
// disposed first, and the match ends cleanly with such orders in flight.
TEST(FrontierPowers, ALoopbackMatchEndsCleanlyWithAParticipantsOwnOrdersInItsLastFrames) {
    // The settings are filled in here because RunMatch has no parameter for the mode.
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = FrontierFolder();
    settings.GameSeed = 3;
    settings.Map = "Duel";
    settings.TickLimit = 120;
    settings.Mode = Common::HeadlessMatchMode::Loopback;
    settings.Bots = {{"", "dominion", "skirmish"}, {"", "covenant", "skirmish"}};
    Common::HeadlessMatchRunner runner(settings, Frontier());
    // The orders are issued on each tick for each playable participant, so the last frames carry
    // some wherever the match stops.
    runner.SetTickObserver([](SimulationWorld& world, int32_t) {
        // Switching off what is off changes nothing.
        for (ParticipantObject* p : world.Participants())
            if (p->Playable() && p->ParticipantEntity() != nullptr)
                world.IssueCommand(ToggledChargeTimer::SwitchCommand(*p->ParticipantEntity(), "CapacitorCharge",
                                                                     ToggledChargeTimer::SwitchOffValue));
    });
    const Common::HeadlessMatchResult result = runner.Run();
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.Ticks, 120);
    EXPECT_EQ(result.ObserverHashes, result.TickHashes);
}

// The computers build both powers and use them, each faction over a few
// seeds, in either seat (a skirmish may run past twenty minutes).
TEST(FrontierPowers, TheComputersSwitchTheirCapacitorsOnAndCallTheirDeliveries) {
    for (const std::vector<std::string>& factions :
         {std::vector<std::string>{"dominion", "covenant"}, std::vector<std::string>{"covenant", "dominion"}}) {
        // The counters start afresh for each seating and index i follows the seat, so both
        // factions must use both powers in either seat. The sums run over three seeds, so one
        // match without a delivery does not fail the test.
        int64_t charges[2] = {0, 0}, deliveries[2] = {0, 0}, flares = 0;
        for (int32_t seed = 1; seed <= 3; ++seed) {
            const Common::HeadlessMatchResult result = RunMatch("skirmish", seed, 45000, factions);
            ASSERT_TRUE(result.Succeeded());
            EXPECT_TRUE(result.OutcomeTick.has_value()) << "every bot decided, seed " << seed;
            EXPECT_FALSE(result.LimitReached) << "seed " << seed;
            for (int i = 0; i < 2; ++i) {
                charges[i] += ActivityOf(result, factions[i], "charge");
                deliveries[i] += ActivityOf(result, factions[i], "delivery");
            }
            // Flares are counted from the command log. The leading space makes the whole last word
            // match, so a longer name that merely ends in ReconFlare is not counted. The count
            // covers both factions together.
            for (const std::string& command : result.CommandLog)
                if (command.ends_with(" ReconFlare")) flares += 1;
        }
        EXPECT_GT(flares, 0) << "the computers shoot flares";
        for (int i = 0; i < 2; ++i) {
            EXPECT_GT(charges[i], 0) << factions[i] << " switches a capacitor on";
            EXPECT_GT(deliveries[i], 0) << factions[i] << " calls a delivery";
        }
    }
}

} // namespace FrontierPowersTests
} // namespace Veltor::Tesk
