/*
 * Runs the repair switch on the viewer's own entity in a small RulesWorld. Yard registers the
 * entity types and the switch, starts the world and then hands out entities with chosen damage.
 * Tests flip the switch by command, tick the world and read the countdown and each depot's list of
 * repairers. With an interval of 3, scans fall on the first and the fourth tick after switching
 * on.
 */
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepairConfig.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggle.h"
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggleConfig.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace AutoServiceToggleTests {

void Ticks(SimulationWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Tick();
}

using Common::Testing::MadeBy;
using Common::Testing::RulesWorld;

// The viewer's own entity carries the switch (a scan every 3 ticks); its
// "depot"s of 100 hit points can be repaired, its "rock"s cannot.
struct Yard {
    Yard() {
        // The interval and all descriptors have to be in place before Start, which builds the
        // viewer's entity together with its switch; the pointer to the switch can only be fetched
        // afterwards.
        toggleConfig->Interval = 3;
        auto health = std::make_shared<Common::HealthConfig>();
        health->HitPoints = 100;
        repair->EvaluateDefaultCondition();
        auto spot = std::make_shared<MadeBy>(
            [] { return std::make_unique<Common::Testing::Spot>(Int3Position(3072, 3072, 0)); });
        w.AddDescriptor("depot", {spot, health, repair});
        w.AddDescriptor("rock", {spot, health});
        w.viewerParts.push_back([this] { return std::make_unique<AutoServiceToggle>(*toggleConfig); });
        w.Start();
        toggle = &w.viewer->ParticipantEntity()->Get<AutoServiceToggle>();
    }
    // Without an owner the entity goes to the viewer. Damage of 60 leaves 40 of the 100 hit
    // points; 0 skips the hit and leaves the entity whole.
    SimEntity& Make(const char* kind, int32_t damage, ParticipantObject* owner = nullptr) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(owner != nullptr ? *owner : *w.viewer));
        made.push_back(w.World().CreateEntity(true, kind, inits));
        if (damage > 0) made.back()->ApplyDamage(nullptr, DamageRecord({}, damage));
        return *made.back();
    }
    // Flips the switch either way with one and the same command. It is delivered straight to the
    // entity, so the new state shows before the next tick.
    void Switch() {
        SimEntity& own = *w.viewer->ParticipantEntity();
        own.DeliverCommand(
            CommandRecord::CreateBasic(std::string(AutoServiceToggle::ToggleCommand), own.shared_from_this(), false));
    }
    // Meant for depots only, as a rock has no ParticipantRepair to ask.
    static bool Repaired(const SimEntity& depot, ParticipantObject* by) {
        const std::vector<ParticipantObject*>& repairers = depot.Get<Common::ParticipantRepair>().Repairers();
        return std::find(repairers.begin(), repairers.end(), by) != repairers.end();
    }

    // Declared first and so destroyed last: the references in made are dropped while the world
    // still stands.
    RulesWorld w;
    std::shared_ptr<AutoServiceToggleConfig> toggleConfig = std::make_shared<AutoServiceToggleConfig>();
    std::shared_ptr<Common::ParticipantRepairConfig> repair = std::make_shared<Common::ParticipantRepairConfig>();
    // Owned by the viewer's entity, not by the yard.
    AutoServiceToggle* toggle = nullptr;
    std::vector<std::shared_ptr<SimEntity>> made;
};

TEST(AutoServiceToggle, OffItDoesNotCountAndOnItStartsOneDamagedEntityAScan) {
    Yard y;
    // Made before the damaged ones, so a scan that took the first depot regardless of its health
    // would be caught.
    SimEntity& whole = y.Make("depot", 0);
    SimEntity& first = y.Make("depot", 60);
    SimEntity& second = y.Make("depot", 60);
    y.Make("rock", 60);
    Ticks(y.w.World(), 5);
    EXPECT_EQ(y.toggle->Countdown(), 3) << "off: the countdown stands";
    EXPECT_FALSE(Yard::Repaired(first, y.w.viewer));

    y.Switch();
    EXPECT_TRUE(y.toggle->Enabled());
    // Switching on clears the countdown from 3 to 0, so the very next tick scans instead of
    // waiting out an interval.
    EXPECT_EQ(y.toggle->Countdown(), 0);
    y.w.World().Tick();
    EXPECT_FALSE(Yard::Repaired(whole, y.w.viewer)) << "never an undamaged one";
    EXPECT_TRUE(Yard::Repaired(first, y.w.viewer));
    EXPECT_FALSE(Yard::Repaired(second, y.w.viewer)) << "one a scan";
    Ticks(y.w.World(), 2);
    EXPECT_FALSE(Yard::Repaired(second, y.w.viewer));
    y.w.World().Tick();
    EXPECT_TRUE(Yard::Repaired(second, y.w.viewer)) << "the next scan skips the one already repaired";
    EXPECT_TRUE(Yard::Repaired(first, y.w.viewer));

    y.Switch();
    EXPECT_FALSE(y.toggle->Enabled());
    // Switching off clears the countdown as well, though the scan one tick earlier had just
    // started a new interval.
    EXPECT_EQ(y.toggle->Countdown(), 0);
}

TEST(AutoServiceToggle, NothingStartsOnceTheParticipantsOutcomeIsSetOrForAnotherOwner) {
    for (bool decided : {true, false}) {
        SCOPED_TRACE(decided ? "decided" : "an enemy's depot");
        Yard y;
        SimEntity& depot = decided ? y.Make("depot", 60) : y.Make("depot", 60, y.w.enemy);
        if (decided) y.w.viewer->SetOutcome(1);
        y.Switch();
        Ticks(y.w.World(), 4);
        EXPECT_FALSE(Yard::Repaired(depot, y.w.viewer));
        // Once the outcome is set the switch does not even count, so the 0 from switching on
        // remains. With an enemy's depot the scans do run, and the one on the fourth tick leaves 3
        // although it found nothing to repair.
        EXPECT_EQ(y.toggle->Countdown(), decided ? 0 : 3);
    }
}

TEST(AutoServiceToggleSyncHash, DesyncIsDetected) {
    Yard first, second;
    first.w.World().Tick();
    second.w.World().Tick();
    ASSERT_EQ(first.w.World().SyncHash(), second.w.World().SyncHash());
    // Neither yard has a depot, so no repair can tell the worlds apart: the difference has to come
    // from the switch's own state.
    second.Switch();
    first.w.World().Tick();
    second.w.World().Tick();
    EXPECT_NE(first.w.World().SyncHash(), second.w.World().SyncHash()) << "the hash misses the switch";
}

} // namespace AutoServiceToggleTests
} // namespace Veltor::Yarv2
