/*
 * Covers the countdown of scheduled kills, the modifiers on the unit and on its owner that can
 * cancel them, and the "doomed" flag that is held once for each listed kill. Where time has to
 * pass, the tests call the component's Tick directly instead of ticking the world, so each call is
 * one countdown step.
 */
#include "Veltor.Mods.Common/Spawners/DelayedKillComponent.h"

#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Modifiers/KillModifier.h"

#include "../Flags/FlagFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DelayedKillComponentTests {

using Testing::FlagParts;
using Testing::FlagWorld;

// Serves both as a part of the unit and as a part of its owner's participant entity; 100 leaves a
// kill as it is and 0 cancels it.
class Spare final : public Object, public KillModifier {
public:
    explicit Spare(int32_t percent) : percent_(percent) {}
    int32_t KillPercent(SimEntity&) override { return percent_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spare>("DelayedKillTestSpare").Interface<KillModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t percent_;
};

// The field order matters: health and config come before w, so they are destroyed after the world
// whose components were built from them.
struct Doomed {
    explicit Doomed(std::vector<std::unique_ptr<Object>> more = {}, std::vector<std::unique_ptr<Object>> own = {}) {
        health.HitPoints = 100;
        config.FlagName = "doomed";
        // The owner's participant entity is built only when a test supplies parts for it, and
        // before the unit is born.
        if (!own.empty()) w.human->BuildParticipantEntity(std::move(own));
        auto parts =
            FlagParts(std::make_unique<Health>(&health, nullptr), std::make_unique<DelayedKillComponent>(config));
        for (auto& m : more) parts.push_back(std::move(m));
        unit = w.Born(w.human, std::move(parts)).get();
        killer = &unit->Get<DelayedKillComponent>();
    }
    HealthConfig health;
    DelayedKillComponentConfig config;
    FlagWorld w;
    SimEntity* unit = nullptr;
    DelayedKillComponent* killer = nullptr;
};

TEST(DelayedKillComponent, AKillFiresOnceItsCountdownHasGoneBelowZero) {
    for (int32_t delay : {0, 3}) {
        SCOPED_TRACE(delay);
        Doomed d;
        d.killer->Schedule(*d.unit, nullptr, delay, {});
        EXPECT_EQ(FlagWorld::Level(*d.unit, "doomed"), 1);
        // With a delay of 3, ticks 1 to 3 leave the unit at 100 and the fourth kills it. With a
        // delay of 0 this loop does not run and the first tick kills.
        for (int32_t tick = 1; tick <= delay; ++tick) {
            d.killer->Tick(*d.unit);
            EXPECT_EQ(d.unit->Get<Health>().HitPoints(), 100) << "tick " << tick;
        }
        d.killer->Tick(*d.unit);
        EXPECT_EQ(d.unit->Get<Health>().HitPoints(), 0);
        EXPECT_EQ(d.killer->PendingKills().size(), 1u); // a kill that fired stays listed
    }
}

TEST(DelayedKillComponent, AKillModifiedToNothingIsDroppedAndGivesItsTokenBack) {
    struct Case {
        const char* name;
        int32_t own, owner;
        bool dies;
    };
    // One modifier at 0 is enough to cancel the kill, whichever side it sits on. At 50 the unit
    // still goes from 100 to 0 hit points.
    for (const Case& c : {Case{"spared by itself", 0, 100, false}, Case{"spared by its owner", 100, 0, false},
                          Case{"halved is still a kill", 50, 100, true}}) {
        SCOPED_TRACE(c.name);
        Doomed d(FlagParts(std::make_unique<Spare>(c.own)), FlagParts(std::make_unique<Spare>(c.owner)));
        d.killer->Schedule(*d.unit, nullptr, 0, {});
        // This second kill is still counting down after the single tick. A cancelled first kill
        // thus leaves one entry and flag level 1, while a fired one stays listed and leaves two of
        // each.
        d.killer->Schedule(*d.unit, nullptr, 2, {});
        d.killer->Tick(*d.unit);
        EXPECT_EQ(d.unit->Get<Health>().HitPoints(), c.dies ? 0 : 100);
        EXPECT_EQ(d.killer->PendingKills().size(), c.dies ? 2u : 1u);
        EXPECT_EQ(FlagWorld::Level(*d.unit, "doomed"), c.dies ? 2 : 1);
    }
}

TEST(DelayedKillComponent, ADisabledComponentSchedulesNothing) {
    FlagWorld w;
    HealthConfig health;
    health.HitPoints = 10;
    DelayedKillComponentConfig config;
    config.FlagName = "doomed";
    // Nothing in this test grants "armed", so the component is disabled from the start.
    Testing::SetCondition(config, "armed");
    auto made = std::make_unique<DelayedKillComponent>(config);
    // Taken before ownership moves into the unit's parts; the object itself stays where it is, so
    // the pointer remains good.
    DelayedKillComponent* killer = made.get();
    auto unit = w.Born(w.human, FlagParts(std::make_unique<Health>(&health, nullptr), std::move(made)));
    EXPECT_FALSE(killer->IsEnabled());
    killer->Schedule(*unit, nullptr, 0, {});
    EXPECT_TRUE(killer->PendingKills().empty());
    EXPECT_EQ(FlagWorld::Level(*unit, "doomed"), 0);
}

} // namespace DelayedKillComponentTests
} // namespace Veltor::Common
