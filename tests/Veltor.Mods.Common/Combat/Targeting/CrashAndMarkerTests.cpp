/*
 * Covers two separate parts: the fall of a killed flyer and the marker that depends on a
 * condition. The crash tests first check how the weapon name is resolved when the rules are
 * loaded, then follow a flyer from its running errand through the kill to the ground. The marker
 * test creates entities with an unconditional marker, a conditional one and none, and switches the
 * flag of the second on and off.
 */
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponent.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/RandomTurnAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Movement/Air/AirTestWorld.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace CrashAndMarkerTests {

using namespace Testing;

// Runs until it is cancelled and makes that state readable from outside, so a test can tell that
// the crash ended it.
class Errand final : public EntityAction {
public:
    bool Cancelled() const noexcept { return IsCanceling(); }

protected:
    bool Tick(SimEntity&) override { return IsCanceling(); }
};

TEST(CrashFallComponentTests, TheRulesCheckResolvesTheCrashWeapon) {
    auto boom = std::make_shared<WeaponDefinition>();
    struct Case {
        const char* name;
        std::string weapon;
        bool fails;
        bool resolved;
    };
    // The weapon is stored as "boom", so "Boom" is found only because the name is put in lower
    // case, and the error for "Fizzle" shows "fizzle". An empty name is allowed and leaves the
    // definition null.
    const std::vector<Case> cases = {
        {"defined", "Boom", false, true},
        {"empty", "", false, false},
        {"missing", "Fizzle", true, false},
    };
    for (const Case& c : cases) {
        auto config = std::make_shared<CrashFallComponentConfig>();
        config->CrashWeapon = c.weapon;
        if (c.fails) {
            try {
                RulesWithWeapons({{"boom", boom}}, {config});
                ADD_FAILURE() << c.name << ": no error";
            } catch (const ContentError& error) {
                EXPECT_NE(std::string(error.what()).find("fizzle"), std::string::npos) << c.name << error.what();
            }
            // The rules were refused, so there is no resolved weapon to compare.
            continue;
        }
        EXPECT_NO_THROW(RulesWithWeapons({{"boom", boom}}, {config})) << c.name;
        EXPECT_EQ(config->CrashWeaponDefinition().get(), c.resolved ? boom.get() : nullptr) << c.name;
    }
    CrashFallComponentConfig defaults;
    EXPECT_EQ(defaults.CrashWeapon, CrashFallComponentConfig::DefaultCrashWeapon);
    EXPECT_EQ(defaults.FallSpeed, 43);
    EXPECT_FALSE(defaults.MaximumSpin.has_value());
}

TEST(CrashFallComponentTests, StartingTheCrashReplacesTheActionsWithTheFall) {
    AirTestWorld w;
    AirMoverConfig flight;
    flight.Speed = 100;
    CrashFallComponentConfig config;
    config.CrashWeapon.clear();
    // Zero is a set maximum, unlike the empty default. It leaves 0 as the only spin, so the check
    // below does not depend on chance.
    config.MaximumSpin = TurnAngle(0);
    config.FallSpeed = 50;
    std::vector<std::unique_ptr<Object>> extra;
    extra.push_back(std::make_unique<CrashFallComponent>(config, w.owners[1]));
    SimEntity& flyer = w.AddFlyer(flight, w.Above(PackedCell(8, 8), 200), TurnAngle(0), std::move(extra));
    auto errand = std::make_shared<Errand>();
    flyer.QueueAction(false, errand);
    // Gets the errand running first, so that the kill has to cancel an action already under way.
    flyer.Tick();

    CrashFallComponent& crash = flyer.Get<CrashFallComponent>();
    EXPECT_TRUE(crash.IsActive());
    EXPECT_EQ(crash.ApparentOwner(), w.owners[1]);
    // Calls the listener directly with an empty event, so the crash starts without any damage
    // being dealt.
    static_cast<DeathListener&>(crash).OnKilled(flyer, DamageEvent{});
    EXPECT_TRUE(errand->Cancelled());
    // The kill only cancels the errand; this tick ends it and already takes the first step of the
    // fall, from 200 down to 150.
    flyer.Tick();
    auto* fall = dynamic_cast<RandomTurnAction*>(flyer.CurrentAction().get());
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->SpinDirection(), 0);
    EXPECT_EQ(MoverOf(flyer).Height(), 150);
    // Down from 150 at 50 a tick; with no crash weapon nothing is set off.
    for (int i = 0; i < 6 && !flyer.IsDead() && !flyer.Disposed(); ++i) EXPECT_NO_THROW(flyer.Tick());
    // From 150 the ground is three ticks away at 50 each. The six allowed leave some room, and the
    // loop stops as soon as the flyer is gone.
    EXPECT_TRUE(flyer.IsDead() || flyer.Disposed());
}

TEST(ConditionMarkerComponentTests, TheMarkerFollowsItsCondition) {
    RulesWorld w;
    auto always = std::make_shared<ConditionMarkerComponentConfig>();
    auto flagged = std::make_shared<ConditionMarkerComponentConfig>();
    flagged->Condition = std::make_shared<FlagExpression>("marked");
    // Works out the state for an entity without flags from the condition just set, so it has to
    // come after it. Here that state is off.
    flagged->EvaluateDefaultCondition();
    w.AddDescriptor(
        "always",
        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(1536, 1536, 0)); }), always});
    w.AddDescriptor(
        "flagged",
        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 1536, 0)); }), flagged});
    w.AddDescriptor("plain",
                    {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(1536, 2560, 0)); })});
    w.Start();
    SimEntity* a = w.Described("always", w.viewer);
    SimEntity* f = w.Described("flagged", w.viewer);
    SimEntity* p = w.Described("plain", w.viewer);
    EXPECT_TRUE(ConditionMarkerComponent::HasEnabledMarker(*a));
    EXPECT_FALSE(ConditionMarkerComponent::HasEnabledMarker(*f));
    // An entity without any marker component simply has none enabled; asking is not an error.
    EXPECT_FALSE(ConditionMarkerComponent::HasEnabledMarker(*p));
    // The token stands for this one grant and is needed to take the flag back.
    const int32_t token = f->GrantFlag("marked");
    EXPECT_TRUE(ConditionMarkerComponent::HasEnabledMarker(*f));
    f->RevokeFlag(token);
    EXPECT_FALSE(ConditionMarkerComponent::HasEnabledMarker(*f));
}

} // namespace CrashAndMarkerTests
} // namespace Veltor::Common
