/*
 * Follows a ScanAndAttackAction that runs an inner action while it looks for targets, here a plain
 * wait whose length the test picks. When the victim comes into sight the inner action is dropped
 * for an attack, and a new one is built afterwards through the factory. ScanScene supplies the
 * unit, the victim and the counter of built inner actions; HideVictim decides what the scan can
 * find. The unit's flag levels show which of the two order flags is on while the action runs.
 */
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"

#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/ScanOrderFlags.h"

#include "../../Combat/AttackWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScanAndAttackTests {

using namespace Testing;

// Carries the order's two flag names.
class TestOrderFlags final : public Object, public ScanOrderFlags {
public:
    const std::string& OrderFlag() const override { return first; }
    const std::string& AlternateOrderFlag() const override { return second; }
    std::string first = "on-order", second = "on-other-order";
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestOrderFlags>("AirTestOrderFlags").Interface<ScanOrderFlags>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A flag without an entry counts as level 0, the same as one that has been switched off.
int32_t Level(const SimEntity& e, const std::string& flag) {
    const int32_t* level = e.FlagLevels().Find(flag);
    return level == nullptr ? 0 : *level;
}

// A cell is 1024 wide, so 1536 is the middle of the cell at index 1 on both axes.
const Int3Position Home(1536, 1536, 0);

// A unit that fires one-shot weapons through its automatic targeting, and
// a victim of the enemy two cells east of it that one shot kills.
struct ScanScene {
    explicit ScanScene(bool targeting) {
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        parts.push_back(MountOf(HittingWeapon(3, 100)));
        parts.push_back(std::make_shared<FireAtConfig>());
        parts.push_back(Made([] { return std::make_unique<TestFacing>(TurnAngle(0)); }));
        // The order flags are added only together with the targeting parts, so a scene built with
        // false has no flag to raise.
        if (targeting) {
            auto priority = std::make_shared<TargetPriorityRuleConfig>();
            priority->ValidTargetTypes = TargetTypeSet{"Ground"};
            auto config = std::make_shared<AutoTargetConfig>();
            config->FinishLoading();
            parts.push_back(priority);
            parts.push_back(config);
            parts.push_back(Made([] { return std::make_unique<TestOrderFlags>(); }));
        }
        AddArmedKind(w, "unit", Home, std::move(parts));
        AddArmedKind(w, "victim", Int3Position(Home.X + 2048, Home.Y, 0), {}, 100);
        // Both kinds are added before Start, and the units are then made from them by name.
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        unit = w.Described("unit", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    // Inner actions of the ticks given; counts how many were built.
    ScanAndAttackAction::InnerFactory Inner(int ticks) {
        // The lambda keeps a pointer to the scene, so the scene has to outlive each action that
        // still calls the factory.
        return [this, ticks](SimEntity&) {
            ++innerBuilt;
            return std::make_shared<WaitTicksAction>(ticks, true);
        };
    }
    void HideVictim(bool hidden) const { victim->GetOrDefault<Spot>()->visible = !hidden; }
    // World ticks until the unit is idle; how many it took.
    int RunToIdle(int limit = 100) {
        int ticks = 0;
        while (!unit->IsIdle() && ticks < limit) {
            w.World().Tick();
            ++ticks;
        }
        return ticks;
    }

    RulesWorld w;
    SimEntity* unit = nullptr;
    SimEntity* victim = nullptr;
    int innerBuilt = 0;
};

TEST(ScanAndAttackAction, WithoutAutomaticTargetingItOnlyRunsTheInnerAction) {
    ScanScene s(false);
    auto action = std::make_shared<ScanAndAttackAction>(*s.unit, s.Inner(3));
    s.unit->QueueAction(false, action);
    int ticks = 0;
    while (!s.unit->IsIdle() && ticks < 20) {
        // Only the unit is ticked, and the three-tick wait must take exactly three ticks: the
        // outer action adds none of its own.
        s.unit->Tick();
        ++ticks;
    }
    EXPECT_EQ(s.innerBuilt, 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(action->FlagToken(), -1);
    EXPECT_FALSE(s.victim->IsDead());
}

TEST(ScanAndAttackAction, ATargetFoundOnTheWayIsAttackedAndTheInnerActionRebuilt) {
    ScanScene s(true);
    s.HideVictim(true);
    // The third argument picks the alternate flag. An inner wait of 30 ticks outlasts the 20-tick
    // loop below, so leaving the inner action there does not come from the wait running out.
    auto action = std::make_shared<ScanAndAttackAction>(*s.unit, s.Inner(30), true);
    s.unit->QueueAction(false, action);
    s.w.World().Tick(); // nothing in sight: the inner action starts
    EXPECT_EQ(Level(*s.unit, "on-other-order"), 1);
    EXPECT_EQ(Level(*s.unit, "on-order"), 0);
    EXPECT_EQ(s.innerBuilt, 1);
    EXPECT_TRUE(action->RunningInner());

    // In sight: found after the scan pause, the inner action gives way to
    // the attack, which kills the victim; then a fresh inner action runs.
    s.HideVictim(false);
    for (int i = 0; i < 20 && action->RunningInner(); ++i) s.w.World().Tick();
    EXPECT_FALSE(action->RunningInner());
    EXPECT_EQ(action->FoundTarget().TargetEntity().get(), s.victim);
    s.RunToIdle();
    EXPECT_TRUE(s.victim->IsDead());
    EXPECT_EQ(s.innerBuilt, 2);
    EXPECT_EQ(Level(*s.unit, "on-other-order"), 0);
    EXPECT_EQ(action->FlagToken(), -1);
}

TEST(ScanAndAttackAction, AnInnerActionDoneAtOnceEndsTheOrderAtOnce) {
    ScanScene s(true);
    s.HideVictim(true);
    // A zero-tick wait ends on its first run, and the outer action has to end in that same tick
    // instead of one later.
    s.unit->QueueAction(false, std::make_shared<ScanAndAttackAction>(*s.unit, s.Inner(0)));
    s.unit->Tick();
    EXPECT_TRUE(s.unit->IsIdle());
    EXPECT_EQ(Level(*s.unit, "on-order"), 0);
}

} // namespace ScanAndAttackTests
} // namespace Veltor::Common
