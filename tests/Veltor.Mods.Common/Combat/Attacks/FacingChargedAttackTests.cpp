/*
 * Runs the facing and the charged attack against a victim due east of the attacker. A scene builds
 * both entities in a small rules world, and a recorder on the attacker notes the shots with the
 * scene's own tick count. The tests either ask the component directly or give it a target and let
 * the world tick, then read the shots, the charge and the charging flag.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponentConfig.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "../AttackWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace FacingChargedAttackTests {

using namespace Testing;

const Int3Position AttackerAt(1536, 1536, 0);
// The victim stands 2048 away, inside the default reach of 3 cells, which is 3072 at 1024 units to
// a cell. FarVictim, at 4096, is outside it.
const Int3Position NearVictim(1536 + 2048, 1536, 0);
const Int3Position FarVictim(1536 + 4096, 1536, 0);
// Taken from an offset along the x axis rather than written as a number, so the tests follow
// whatever way Yaw counts its angles.
const TurnAngle East = Int3Offset(1024, 0, 0).Yaw();

// The reload of 100 ticks is longer than the longest run here, 40 ticks, so no reload completes
// within a test.
std::shared_ptr<ComponentConfig> MountIn(int32_t cells) {
    auto weapon = HittingWeapon(cells);
    weapon->ReloadDelay = 100;
    return MountOf(weapon);
}

// An attacker with the attack configuration, a mount and a recorder, and a
// victim; the clock counts the world's ticks.
struct VariantScene {
    // Must run before the accessors, as both entity pointers are null until its end. The kinds are
    // added first, then the world starts, and only then are the entities fetched. The recorder is
    // given the address of the clock, so a scene must stay where it is once it has been built.
    void Build(std::shared_ptr<ComponentConfig> attack, TurnAngle facing, Int3Position victimAt = NearVictim,
               int32_t reachCells = 3) {
        AddArmedKind(w, "attacker", AttackerAt,
                     {MountIn(reachCells), std::move(attack),
                      Made([facing] { return std::make_unique<TestFacing>(facing); }),
                      Made([this] { return std::make_unique<AttackRecorder>(&clock); })});
        AddArmedKind(w, "victim", victimAt, {});
        w.Start();
        w.World().SetLocalParticipant(w.viewer);
        attacker = w.Described("attacker", w.viewer);
        victim = w.Described("victim", w.enemy);
    }
    CommandTarget Victim() const { return CommandTarget::Entity(victim->shared_from_this()); }
    const std::vector<AttackRecorder::Shot>& Shots() const { return attacker->Get<AttackRecorder>().Shots; }
    // The clock moves on before the world does, so a shot in the first tick is numbered 1. Ticking
    // the world directly would leave the recorded numbers behind.
    void Tick() {
        ++clock;
        w.World().Tick();
    }

    RulesWorld w;
    SimEntity* attacker = nullptr;
    SimEntity* victim = nullptr;
    int32_t clock = 0;
};

TEST(FacingAttackTests, TheComponentIsReadyOnlyWithinTheAimTolerance) {
    struct Case {
        int32_t tolerance;
        int32_t offFacing;
        bool ready;
    };
    // The tolerance counts as inside and works to both sides: with 8, an attacker turned off by 8
    // or -8 is ready and one turned off by 9 is not. With 0, only the exact facing will do.
    const std::vector<Case> cases = {
        {0, 0, true}, {0, 1, false}, {0, -1, false}, {8, 8, true}, {8, -8, true}, {8, 9, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        VariantScene scene;
        auto config = std::make_shared<FacingAttackComponentConfig>();
        config->AimTolerance = TurnAngle(cases[i].tolerance);
        scene.Build(config, TurnAngle(East.Angle() + cases[i].offFacing));
        FacingAttackComponent& attack = scene.attacker->Get<FacingAttackComponent>();
        EXPECT_EQ(attack.CanAttackNow(*scene.attacker, scene.Victim()), cases[i].ready) << "case " << i;
        // Called for the cases that are not ready as well: FireWeapons has to refuse by itself,
        // without relying on the caller to ask first.
        attack.FireWeapons(*scene.attacker, scene.Victim());
        EXPECT_EQ(scene.Shots().empty(), !cases[i].ready) << "case " << i;
    }
}

TEST(FacingAttackTests, AttacksRunThroughTheApproachAction) {
    VariantScene scene;
    scene.Build(std::make_shared<FacingAttackComponentConfig>(), East);
    FacingAttackComponent& attack = scene.attacker->Get<FacingAttackComponent>();
    attack.AttackTarget(scene.Victim(), AttackSource::Automatic, false, true, false, std::nullopt);
    // Checked before the first tick, while the action just given is still the current one.
    ASSERT_NE(TypeCast<AttackApproachAction>(scene.attacker->CurrentAction().get()), nullptr);
    scene.Tick();
    EXPECT_FALSE(scene.Shots().empty());
}

TEST(ChargedAttackTests, TheWeaponsFireOnlyOnceTheChargeIsFull) {
    VariantScene scene;
    auto config = std::make_shared<ChargedAttackComponentConfig>();
    config->ChargingFlagName = "charging";
    scene.Build(config, East);
    ChargedAttackComponent& attack = scene.attacker->Get<ChargedAttackComponent>();
    attack.AttackTarget(scene.Victim(), AttackSource::Command, false, true, false, std::nullopt);

    std::vector<int32_t> charges;
    // The limit of 40 ends the loop if the weapons never fire; the assertion after it then reports
    // the failure.
    while (scene.Shots().empty() && scene.clock < 40) {
        scene.Tick();
        charges.push_back(attack.ChargeAmount());
    }
    ASSERT_FALSE(scene.Shots().empty());
    // 25 ticks of charging fill it; the next readiness test lets the
    // weapons fire, and the shot spends the charge.
    ASSERT_GE(charges.size(), 26U);
    // The assertion above guarantees at least 26 entries, so these 25 reads stay inside the list.
    // The gain is one a tick: entry 0 holds 1 and entry 24 holds 25.
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(charges[i], i + 1) << "tick " << i + 1;
    EXPECT_EQ(scene.Shots().front().Tick, 26);
    // The bound is 1 rather than 0 to leave room for one gain after the shot has spent the charge.
    EXPECT_LE(attack.ChargeAmount(), 1);
    ASSERT_NE(scene.attacker->FlagLevels().Find("charging"), nullptr);
}

TEST(ChargedAttackTests, TheChargeFallsAfterStoppingAndTheFlagGoesAtZero) {
    VariantScene scene;
    auto config = std::make_shared<ChargedAttackComponentConfig>();
    config->ChargingFlagName = "charging";
    scene.Build(config, East);
    ChargedAttackComponent& attack = scene.attacker->Get<ChargedAttackComponent>();
    attack.AttackTarget(scene.Victim(), AttackSource::Command, false, true, false, std::nullopt);
    // Five ticks at a gain of 1 stay far below the 25 needed, so nothing has been fired when the
    // stop comes.
    for (int32_t i = 0; i < 5; ++i) scene.Tick();
    ASSERT_EQ(attack.ChargeAmount(), 5);
    EXPECT_NE(attack.ChargingToken(), NoFlagToken);
    attack.ResolveCommand(*scene.attacker, CommandRecord::CreateWithTarget("Stop", scene.attacker->shared_from_this(),
                                                                           CommandTarget::None, false));
    std::vector<int32_t> charges;
    // One tick more than the charge needs to drain from 5, to show that it stays at 0 and does not
    // go negative.
    for (int32_t i = 0; i < 6; ++i) {
        scene.Tick();
        charges.push_back(attack.ChargeAmount());
    }
    EXPECT_EQ(charges, (std::vector<int32_t>{4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(attack.ChargingToken(), NoFlagToken);
    const int32_t* level = scene.attacker->FlagLevels().Find("charging");
    // Either form counts as the flag being gone: no entry for the name, or an entry whose level
    // has fallen to 0.
    EXPECT_TRUE(level == nullptr || *level == 0);
    EXPECT_TRUE(scene.Shots().empty());
}

TEST(ChargedAttackTests, ATargetOutOfReachWithoutMovingNeverCharges) {
    VariantScene scene;
    // A reach of 3 cells is 3072 and the victim is 4096 away, so the target is out of reach by
    // 1024.
    scene.Build(std::make_shared<ChargedAttackComponentConfig>(), East, FarVictim, 3);
    ChargedAttackComponent& attack = scene.attacker->Get<ChargedAttackComponent>();
    EXPECT_FALSE(attack.CanAttackNow(*scene.attacker, scene.Victim()));
    // Asking whether an attack is possible must not start the charging when the target cannot be
    // reached.
    EXPECT_FALSE(attack.Charging());
    attack.AttackTarget(scene.Victim(), AttackSource::Command, false, true, false, std::nullopt);
    for (int32_t i = 0; i < 5; ++i) scene.Tick();
    EXPECT_EQ(attack.ChargeAmount(), 0);
    EXPECT_EQ(attack.ChargingToken(), NoFlagToken);
}

} // namespace FacingChargedAttackTests
} // namespace Veltor::Common
