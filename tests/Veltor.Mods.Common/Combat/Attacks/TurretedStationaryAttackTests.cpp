/*
 * Checks the turreted and the stationary attack components in a small rules world, where the
 * viewer's attacker stands within reach of one enemy victim. Each test builds a Scene from
 * component configs, orders an attack through AttackTarget, advances the world with Ticks and then
 * reads shots, turret turns or the state of the current action. The turret test also asks
 * CanAttackNow directly, before any order is given. A Scene's entity pointers stay null until
 * Build sets them, so Build has to come first.
 */
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/StationaryAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetPriorityRuleConfig.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TurretedStationaryAttackTests {

using namespace Testing;

// The victim stands 2048 units east, which a weapon from MountIn(3) reaches; the test that needs
// it out of reach moves it to 5120 units.
const Int3Position AttackerAt(1536, 1536, 0);
const Int3Position NearVictim(1536 + 2048, 1536, 0);

// A turret that counts how often it is turned and says whether it can face.
class CountingTurret final : public Object, public RotatingMount {
public:
    CountingTurret(std::string name, bool canFace) : name_(std::move(name)), canFace_(canFace) {}
    const std::string& MountName() const override { return name_; }
    // Counts the call whether or not the turret can face, so a turn that fails still shows up in
    // Turns.
    bool FaceTarget(SimEntity&, const CommandTarget&) override {
        ++Turns;
        return canFace_;
    }
    // Answers from the same flag as FaceTarget: the turret is on target from the start or not at
    // all, with no gradual turn that would make the expected results depend on the tick.
    bool IsOnTarget() const override { return canFace_; }
    IntRotation WorldOrientation() const override { return IntRotation::FromYaw(TurnAngle(0)); }
    Int3Offset RotatedOffset() const override { return {}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountingTurret>("CountingTurret").Interface<RotatingMount>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Turns = 0;

private:
    std::string name_;
    bool canFace_;
};

std::shared_ptr<ComponentConfig> MountIn(int32_t cells, const std::string& turret = "primary") {
    auto weapon = HittingWeapon(cells);
    weapon->ReloadDelay = 5;
    auto mount = MountOf(weapon);
    // The cast is unchecked and relies on MountOf returning a WeaponMountConfig behind the base
    // pointer.
    std::static_pointer_cast<WeaponMountConfig>(mount)->TurretName = turret;
    return mount;
}

struct Scene {
    void Build(std::vector<std::shared_ptr<ComponentConfig>> parts) {
        // Shots() reads this recorder through Get, so Build adds it to whatever parts a test
        // passes.
        parts.push_back(Made([] { return std::make_unique<AttackRecorder>(); }));
        AddArmedKind(w, "attacker", AttackerAt, std::move(parts));
        AddArmedKind(w, "victim", NearVictim, {});
        // Both kinds are registered before Start, and the units are made from them after it.
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        attacker = w.Described("attacker", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    // shared_from_this needs an entity that a shared_ptr already owns, so this can be called only
    // after Build.
    CommandTarget Victim() const { return CommandTarget::Entity(victim->shared_from_this()); }
    size_t Shots() const { return attacker->Get<AttackRecorder>().Shots.size(); }
    // The counts come in the order in which All walks the turrets; the tests expect that to be the
    // order of the parts given to Build.
    std::vector<int32_t> Turns() const {
        std::vector<int32_t> turns;
        for (CountingTurret& turret : attacker->All<CountingTurret>()) turns.push_back(turret.Turns);
        return turns;
    }
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) w.World().Tick();
    }

    RulesWorld w;
    SimEntity* attacker = nullptr;
    SimEntity* victim = nullptr;
};

std::shared_ptr<ComponentConfig> TurretMade(const std::string& name, bool canFace) {
    return Made([name, canFace] { return std::make_unique<CountingTurret>(name, canFace); });
}

TEST(TurretedAttackTests, EveryListedTurretTurnsAndOneMustFace) {
    struct Case {
        bool firstFaces, secondFaces;
        bool ready;
    };
    // No turret faces, just the second, or both: one facing turret is enough to be ready. The last
    // case also shows that a first success does not keep the second turret from being turned,
    // since the counts expected below are the same for all three.
    const std::vector<Case> cases = {{false, false, false}, {false, true, true}, {true, true, true}};
    for (size_t i = 0; i < cases.size(); ++i) {
        Scene scene;
        auto config = std::make_shared<TurretedAttackComponentConfig>();
        config->TurretNames = {"primary", "rear"};
        // The weapon hangs on "rear", which faces in both ready cases, so case 1 can expect shots
        // although "primary" never faces. "spare" could face but is not in TurretNames, so it must
        // not make case 0 ready.
        scene.Build({MountIn(3, "rear"), config, TurretMade("primary", cases[i].firstFaces),
                     TurretMade("rear", cases[i].secondFaces), TurretMade("spare", true)});
        TurretedAttackComponent& attack = scene.attacker->Get<TurretedAttackComponent>();
        ASSERT_EQ(attack.Turrets().size(), 2U);
        EXPECT_EQ(attack.CanAttackNow(*scene.attacker, scene.Victim()), cases[i].ready) << "case " << i;
        // An empty target has to be refused before any turret is turned: the counts checked next
        // are still 1, from the call above.
        EXPECT_FALSE(attack.CanAttackNow(*scene.attacker, CommandTarget::None));
        // An unlisted turret is never asked.
        EXPECT_EQ(scene.Turns(), (std::vector<int32_t>{1, 1, 0})) << "case " << i;

        // Firing from the component's own tick keeps turning them.
        attack.AttackTarget(scene.Victim(), AttackSource::Command, false, false, false, std::nullopt);
        scene.Ticks(3);
        // One turn from the direct CanAttackNow call and one for each of the three ticks make 4.
        EXPECT_EQ(scene.Turns(), (std::vector<int32_t>{4, 4, 0})) << "case " << i;
        EXPECT_EQ(scene.Shots() > 0, cases[i].ready) << "case " << i;
    }
}

TEST(StationaryAttackTests, FiresWhileReachableAndEndsAtOnceWhenNot) {
    Scene scene;
    scene.Build({MountIn(3), std::make_shared<StationaryAttackComponentConfig>()});
    StationaryAttackComponent& attack = scene.attacker->Get<StationaryAttackComponent>();
    // The colour passed last is the one the action's single target line must carry.
    attack.AttackTarget(scene.Victim(), AttackSource::Command, false, false, false, ArgbColor(0xFF00FF00));
    auto action = std::dynamic_pointer_cast<StationaryAttackAction>(scene.attacker->CurrentAction());
    ASSERT_NE(action, nullptr);
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : action->TargetLineNodes(*scene.attacker)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].Target, scene.Victim());
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF00FF00));

    scene.Ticks(2);
    EXPECT_GT(scene.Shots(), 0U);
    EXPECT_NE(action->State(), EntityActionState::Done);

    const size_t shots = scene.Shots();
    // Writing the Spot moves the victim without any order or movement of its own. The single tick
    // that follows must end the action, and the shot count saved above must not grow.
    scene.victim->Get<Spot>().at = Int3Position(1536 + 5120, 1536, 0); // out of reach
    scene.Ticks(1);
    EXPECT_EQ(action->State(), EntityActionState::Done);
    EXPECT_EQ(scene.Shots(), shots);
}

TEST(StationaryAttackTests, AFallingLevelDropsAnUnforcedTargetThePrioritiesRefuse) {
    struct Case {
        int32_t newLevel;
        bool forced;
        bool keeps;
    };
    // The attack starts at level 3. A fall to 2 keeps the unforced target, a fall to 1 drops it,
    // and a forced target is kept even at 1.
    const std::vector<Case> cases = {{2, false, true}, {1, false, false}, {1, true, true}};
    for (size_t i = 0; i < cases.size(); ++i) {
        Scene scene;
        auto targeting = std::make_shared<AutoTargetConfig>();
        // The config is filled in code, so its finishing step is called by hand before it goes
        // into the descriptor.
        targeting->FinishLoading();
        auto priority = std::make_shared<TargetPriorityRuleConfig>();
        priority->ValidTargetTypes = TargetTypeSet{"Ground"};
        scene.Build({MountIn(3), std::make_shared<StationaryAttackComponentConfig>(), targeting, priority});
        AutoTargetComponent& level = scene.attacker->Get<AutoTargetComponent>();
        // Set before the attack, so that ChangeStance below is a fall, from 3 to 2 or from 3 to 1.
        level.SetStance(3);
        scene.attacker->Get<StationaryAttackComponent>().AttackTarget(scene.Victim(), AttackSource::Command, false,
                                                                      false, cases[i].forced, std::nullopt);
        auto action = std::dynamic_pointer_cast<StationaryAttackAction>(scene.attacker->CurrentAction());
        scene.Ticks(1);
        // The tick before this lets the attack get under way at level 3; the tick after it is the
        // one in which the action must react.
        level.ChangeStance(*scene.attacker, cases[i].newLevel);
        scene.Ticks(1);
        EXPECT_EQ(action->State() != EntityActionState::Done, cases[i].keeps) << "case " << i;
    }
}

TEST(StationaryAttackTests, WalkingTheTargetLinesLeavesTheTargetHeldAsBefore) {
    Scene scene;
    scene.Build({MountIn(3), std::make_shared<StationaryAttackComponentConfig>()});
    scene.attacker->Get<StationaryAttackComponent>().AttackTarget(scene.Victim(), AttackSource::Command, false, false,
                                                                  false, ArgbColor(0xFF00FF00));
    auto action = std::dynamic_pointer_cast<StationaryAttackAction>(scene.attacker->CurrentAction());
    ASSERT_NE(action, nullptr);
    // Reading use_count through the weak pointer gives the number of shared owners without adding
    // one.
    const long held = scene.victim->weak_from_this().use_count();
    // An owner left behind by a walk would raise the count above held. The second pass shows that
    // walking again still yields the line and still adds no owner.
    for (int pass = 0; pass < 2; ++pass) {
        int lines = 0;
        for (const TargetLineNode& line : action->TargetLineNodes(*scene.attacker))
            lines += line.Target == scene.Victim();
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(scene.victim->weak_from_this().use_count(), held) << "pass " << pass;
    }
}

} // namespace TurretedStationaryAttackTests
} // namespace Veltor::Common
