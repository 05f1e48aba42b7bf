/*
 * Checks how a rotating mount turns to a target, goes back to rest, follows its body and exchanges
 * its facing with creation values, the editor and animations. Most tests change the configs of a
 * MountScene first and then call Build, which evaluates the conditions and creates the tank. After
 * that they drive the mount directly through FaceTarget and Tick. Angles count 1024 units to a
 * turn and wrap, which many of the expected numbers rely on.
 */
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingProviderInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include "../AttackWorld.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RotatingMountComponentTests {

using namespace Testing;

const Int3Position At(3072, 3072, 0);

// Holds a whole rotation, not just a yaw, because some tests pitch and roll the body under the
// mount.
class TestBody final : public Object, public OrientationSource {
public:
    IntRotation Orientation() const override { return Rotation; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestBody>("MountTestBody").Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    IntRotation Rotation = IntRotation::Zero;
};

// A tank with one mount, its turret attack, a model frame of 8 facings
// without foreshortening and a body whose orientation the test sets.
struct MountScene {
    MountScene() {
        mount->PivotOffset = Int3Offset(100, 0, 0);
        frame->FacingCount = 8;
        frame->PerspectiveCorrection = false;
    }
    // Settings that should shape the tank must be in place before this call. Without creation
    // values an empty set is used. Only the scene's own mount and attack have their conditions
    // evaluated here, so a test that adds extras does that for them itself.
    void Build(const TypeIndexedSet* inits = nullptr) {
        mount->EvaluateDefaultConditions();
        attack->EvaluateDefaultConditions();
        std::vector<std::shared_ptr<ComponentConfig>> parts = {frame, Made([] { return std::make_unique<TestBody>(); }),
                                                               attack, mount};
        for (auto& extra : extras) parts.push_back(extra);
        AddArmedKind(w, "tank", At, std::move(parts));
        w.Start();
        const TypeIndexedSet none;
        tank = w.File(w.World().CreateEntityInWorld("tank", inits != nullptr ? *inits : none), w.viewer);
    }
    RotatingMountComponent& Mount() { return tank->Get<RotatingMountComponent>(); }
    TurretedAttackComponent& Attack() { return tank->Get<TurretedAttackComponent>(); }
    TestBody& Body() { return tank->Get<TestBody>(); }
    // Ticks the mount alone and not the world, so the tests can count its steps exactly.
    void Ticks(int32_t n) {
        for (int32_t i = 0; i < n; ++i) Mount().Tick(*tank);
    }
    // A target straight along the world's x axis from the pivot.
    CommandTarget Ahead() {
        // Starting from the pivot instead of the tank's centre makes the aim exactly (4096, 0, 0),
        // whatever the pivot offset. The pivot moves with the body, so a test that turns the body
        // asks for this target afterwards.
        return CommandTarget::Position(At + Mount().WorldOffsetFor(*tank) + Int3Offset(4096, 0, 0));
    }

    RulesWorld w;
    std::shared_ptr<RotatingMountConfig> mount = std::make_shared<RotatingMountConfig>();
    std::shared_ptr<TurretedAttackComponentConfig> attack = std::make_shared<TurretedAttackComponentConfig>();
    std::shared_ptr<ModelFrameConfig> frame = std::make_shared<ModelFrameConfig>();
    std::vector<std::shared_ptr<ComponentConfig>> extras;
    SimEntity* tank = nullptr;
};

TEST(RotatingMountTests, TurnsAtMostTheRateTheShortWayAndSnapsWithinIt) {
    struct Case {
        int32_t rate, delta, step; // wanted = current + delta
    };
    // The mount starts delta short of the wanted yaw, so one way round is delta and the other 1024
    // - delta. At rate 32 a delta of 900 leaves 124 the other way, hence a step of -32. A delta of
    // 1000 leaves 24, which is within the rate, so the mount lands on the target; a step of 1000
    // is the same as -24.
    const std::vector<Case> cases = {
        {512, 511, 511}, {512, 512, -512}, {512, 513, 513}, {512, 100, 100}, {32, 1000, 1000}, // left is 24: snaps
        {32, 100, 32},                                                                         // right 100, left 924
        {32, 900, -32},                                                                        // left 124 is shorter
        {32, 512, -32}, // a half turn turns by decreasing
        {32, 32, 32},   // exactly the rate does not snap early
    };
    for (const Case& c : cases) {
        MountScene s;
        s.mount->TurnRate = TurnAngle(c.rate);
        s.Build();
        const CommandTarget ahead = s.Ahead();
        // A target of kind None is refused before any wish exists.
        ASSERT_FALSE(s.Mount().FaceTarget(*s.tank, CommandTarget::None));
        // Aim once to learn the wanted yaw, then start delta short of it.
        s.Mount().FaceTarget(*s.tank, ahead);
        const TurnAngle wanted = s.Mount().WantedMountYaw();
        // The angle wraps, so the start is valid even where delta is larger than the wanted yaw.
        const TurnAngle start = wanted - TurnAngle(c.delta);
        s.Mount().SetMountRotation(IntRotation::FromYaw(start));
        const bool reached = s.Mount().FaceTarget(*s.tank, ahead);
        EXPECT_EQ(s.Mount().MountYaw(), start + TurnAngle(c.step)) << c.rate << " " << c.delta;
        // Compared as angles, not as numbers: steps of 512 and -512 end at the same facing, so
        // that case counts as reached.
        EXPECT_EQ(reached, TurnAngle(c.step) == TurnAngle(c.delta)) << c.rate << " " << c.delta;
        EXPECT_EQ(s.Mount().AimVector() == Int3Offset::Zero, reached) << "the wish ends once met";
    }
}

TEST(RotatingMountTests, TheWantedYawIsRelativeToTheBody) {
    MountScene s;
    s.Build();
    s.Body().Rotation = IntRotation::FromYaw(TurnAngle(100));
    // With the default turn rate a single call is expected to get all the way to the wanted yaw.
    s.Mount().FaceTarget(*s.tank, s.Ahead());
    const TurnAngle world = Int3Offset(4096, 0, 0).Yaw();
    // The mount's yaw is added to the body's, so a body at 100 leaves the mount 100 less to turn.
    EXPECT_EQ(s.Mount().MountYaw(), world - TurnAngle(100));
    // Composing the rotations rounds through their quaternions.
    const int32_t off = (s.Mount().WorldOrientation().Yaw() - world).Angle();
    // Angle() gives 0 to 1023, so being one unit short shows as 1023 rather than -1.
    EXPECT_TRUE(off <= 1 || off >= 1023) << off;

    // A pitching body: the aim is taken into the body's frame.
    const IntRotation pitched(TurnAngle::Zero, TurnAngle(64), TurnAngle(100));
    s.Body().Rotation = pitched;
    s.Mount().FaceTarget(*s.tank, s.Ahead());
    // With a pitched body, subtracting yaws is not enough. The aim is turned back by the inverse
    // of the body's whole rotation, and its yaw is read after that.
    EXPECT_EQ(s.Mount().MountYaw(), Int3Offset(4096, 0, 0).Rotate(pitched.Negate()).Yaw());
}

TEST(RotatingMountTests, ReturnsToRestOnlyAfterTheIdleTicks) {
    struct Case {
        int32_t idleTicks;
        int32_t returnsOnTick; // 0: never within 100 ticks
    };
    // With a wait of 40 the first 40 ticks only count and the 41st turns. A wait of 0 turns at
    // once, and a negative one never does.
    for (const Case& c : {Case{40, 41}, Case{0, 1}, Case{-1, 0}}) {
        MountScene s;
        s.mount->IdleTicksBeforeRest = c.idleTicks;
        s.mount->TurnRate = TurnAngle(100);
        s.mount->RestFacing = TurnAngle(20);
        s.Build();
        s.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(300)));

        // Aiming holds the mount and its count.
        s.Attack().SetIsAttacking(true);
        // Fifty ticks are more than the longest wait of 40, so a count still at 0 shows that
        // aiming holds it.
        s.Ticks(50);
        EXPECT_EQ(s.Mount().IdleTicks(), 0);
        EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(300));
        s.Attack().SetIsAttacking(false);

        int32_t movedOn = 0;
        // Stops at the first tick that moves the mount, so the checks below see it one step into
        // its return.
        for (int32_t tick = 1; tick <= 100 && movedOn == 0; ++tick) {
            s.Ticks(1);
            if (s.Mount().MountYaw() != TurnAngle(300)) movedOn = tick;
        }
        EXPECT_EQ(movedOn, c.returnsOnTick) << c.idleTicks;
        if (movedOn == 0) continue;
        // One step at rate 100 takes it from 300 towards the rest facing of 20, so it stands at
        // 200.
        EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(200));
        EXPECT_TRUE(s.Mount().ReturningToRest());
        EXPECT_FALSE(s.Mount().HasReachedWantedYaw());
        // The first of these ticks reaches 100. The 80 then left are within the rate, so the
        // second lands on 20 and ends the return.
        s.Ticks(2);
        EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(20));
        EXPECT_FALSE(s.Mount().ReturningToRest());
    }
}

TEST(RotatingMountTests, AnInvalidTargetDropsTheWishButKeepsTheFacing) {
    MountScene s;
    // A slow rate leaves the first call short of the target, so there is still a wish to drop.
    s.mount->TurnRate = TurnAngle(10);
    s.Build();
    s.Mount().FaceTarget(*s.tank, s.Ahead());
    const TurnAngle turned = s.Mount().MountYaw();
    ASSERT_NE(s.Mount().AimVector(), Int3Offset::Zero);
    EXPECT_FALSE(s.Mount().FaceTarget(*s.tank, CommandTarget::None));
    EXPECT_EQ(s.Mount().AimVector(), Int3Offset::Zero);
    // With the wish gone the tick has nothing to turn towards, and losing the target does not
    // itself start the way back to rest.
    s.Ticks(1);
    EXPECT_EQ(s.Mount().MountYaw(), turned);
    EXPECT_FALSE(s.Mount().ReturningToRest());
}

TEST(RotatingMountTests, DisabledOrPausedMountsFaceNothingYetAPausedOneKeepsTurning) {
    struct Case {
        const char* name;
        bool disableMount, pauseMount, pauseAttack;
        bool tickTurns;
    };
    // Being disabled stops the tick as well. A pause of the mount or of its attack blocks new
    // calls to FaceTarget, but the tick goes on towards the wish it already has.
    for (const Case& c : {Case{"disabled", true, false, false, false}, Case{"paused", false, true, false, true},
                          Case{"attack paused", false, false, true, true}}) {
        MountScene s;
        s.mount->TurnRate = TurnAngle(10);
        // Set before Build, which evaluates it. Nothing grants this flag, so the mount starts
        // disabled.
        if (c.disableMount) s.mount->Condition = std::make_shared<FlagExpression>("never");
        s.Build();
        s.Mount().FaceTarget(*s.tank, s.Ahead()); // a wish from before
        const TurnAngle before = s.Mount().MountYaw();
        // The pauses come after the first FaceTarget call, because at rate 10 that call leaves an
        // unfinished wish for the tick to follow.
        if (c.pauseMount) s.Mount().SetSecondConditionMet(true);
        if (c.pauseAttack) s.Attack().SetSecondConditionMet(true);
        // A refused call must not turn the mount even by one step.
        EXPECT_FALSE(s.Mount().FaceTarget(*s.tank, s.Ahead())) << c.name;
        EXPECT_EQ(s.Mount().MountYaw(), before) << c.name;
        s.Ticks(1);
        EXPECT_EQ(s.Mount().MountYaw() != before, c.tickTurns) << c.name;
    }
}

TEST(RotatingMountTests, WithoutALinkedAttackItNeverRestsNorFaces) {
    MountScene s;
    // The attack now lists another turret name, so the mount finds no attack that belongs to it.
    s.attack->TurretNames = {"other"};
    // With a linked attack a wait of 0 would start the return on the first tick. Five ticks
    // without movement therefore come from the missing link, not from the wait.
    s.mount->IdleTicksBeforeRest = 0;
    s.mount->RestFacing = TurnAngle(20);
    s.Build();
    EXPECT_EQ(s.Mount().LinkedAttack(), nullptr);
    s.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(300)));
    EXPECT_FALSE(s.Mount().FaceTarget(*s.tank, s.Ahead()));
    s.Ticks(5);
    EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(300));
    EXPECT_EQ(s.Mount().IdleTicks(), 0);
}

TEST(RotatingMountTests, WorldOrientationAndPivotFollowTheBody) {
    MountScene s;
    s.Build();
    const IntRotation pitched(TurnAngle(16), TurnAngle(64), TurnAngle(300));
    s.Body().Rotation = pitched;
    s.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(40)));
    // The mount's yaw is applied first and the body's rotation on top of it. Swapped, the two
    // would give a different result under a pitched body.
    EXPECT_EQ(s.Mount().WorldOrientation(), IntRotation::FromYaw(TurnAngle(40)).Rotate(pitched));

    // Drawn in steps, the mount reports a flat orientation: pitch and roll are dropped and the yaw
    // falls on a multiple of 1024 / 8 = 128.
    s.Mount().SetFacingSteps(8);
    const IntRotation stepped = s.Mount().WorldOrientation();
    EXPECT_EQ(stepped.Pitch(), TurnAngle::Zero);
    EXPECT_EQ(stepped.Roll(), TurnAngle::Zero);
    EXPECT_EQ(stepped.Yaw().Angle() % 128, 0);

    // The pivot turns with the body's snapped facing (300 -> 256), not with
    // the mount's own yaw, and lands in the world's frame.
    EXPECT_EQ(s.Mount().CurrentPivotOffset(), Int3Offset(100, 0, 0));
    const Int3Offset pivot = Int3Offset(100, 0, 0).Rotate(IntRotation::FromYaw(TurnAngle(256)));
    // The last step is the model frame's quarter turn, which maps (x, y, z) to (y, -x, z).
    EXPECT_EQ(s.Mount().WorldOffsetFor(*s.tank), Int3Offset(pivot.Y, -pivot.X, pivot.Z));
    // The extra offset is added to the configured pivot offset and does not replace it.
    s.Mount().SetExtraOffset(Int3Offset(0, 0, 50));
    EXPECT_EQ(s.Mount().CurrentPivotOffset(), Int3Offset(100, 0, 50));
}

TEST(RotatingMountTests, AnAnimationFacingTheMountTurnsWithMountAndBodyAtEveryCall) {
    MountScene s;
    s.Build();
    // Taken before anything is turned, so a source that had copied the facing at this point would
    // fail the checks below.
    const SpriteAnimation::FacingSource facing = MakeMountFacing(s.Mount());
    s.Body().Rotation = IntRotation::FromYaw(TurnAngle(300));
    s.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(40)));
    // The mount's 40 and the body's 300 add up.
    EXPECT_EQ(facing(), TurnAngle(340));
    // Read anew: the body turns past a full turn under the mount.
    s.Body().Rotation = IntRotation::FromYaw(TurnAngle(1000));
    // 40 + 1000 = 1040, which wraps to 16.
    EXPECT_EQ(facing(), TurnAngle(16));
    // A mount drawn in steps hands on the stepped facing.
    s.Mount().SetFacingSteps(8);
    EXPECT_EQ(facing().Angle() % 128, 0);
    EXPECT_EQ(facing(), s.Mount().WorldOrientation().Yaw());
}

TEST(RotatingMountTests, CreationValuesSetTheStartingFacingAndCarryItOn) {
    {
        MountScene s;
        s.mount->RestFacing = TurnAngle(20);
        TypeIndexedSet inits;
        // This value goes against the rest facing of 20, so the result shows which of them wins at
        // creation.
        inits.Add(std::make_shared<ConfigFacingInit>(TurnAngle(300)));
        s.Build(&inits);
        EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(300));

        EntityInitValues values("tank");
        s.Mount().AddFacingValue(*s.tank, values);
        s.Mount().AddFacingProviderValue(*s.tank, values);
        // Turning the mount after both values were added tells them apart: the fixed one stays at
        // 300, while the provider asks the mount and answers 7.
        s.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(7)));
        ASSERT_EQ(values.GetAll<ConfigFacingInit>().size(), 1u);
        EXPECT_EQ(values.GetAll<ConfigFacingInit>()[0]->Value(), TurnAngle(300));
        EXPECT_EQ(values.GetSingle<ConfigFacingProviderInit>().Function()(), TurnAngle(7)) << "asked when called";
        // The saved form keeps only the fixed value.
        EXPECT_EQ(values.Save().Children().size(), 1u);
    }
    MountScene s;
    s.mount->RestFacing = TurnAngle(20);
    s.Build();
    // Without a creation value the mount starts at its rest facing.
    EXPECT_EQ(s.Mount().MountYaw(), TurnAngle(20));
}

TEST(RotatingMountTests, FacingProvidersPreferTheValueThenTheProviderThenTheDefault) {
    RotatingMountConfig config;
    config.InstanceName = "gun";
    config.RestFacing = TurnAngle(20);
    struct Case {
        bool value, provider, body, otherMount;
        int32_t local, world;
    };
    // The local facing is the fixed value 300 if there is one, else the provider's 50, else the
    // rest facing of 20. The world facing adds the body's 100 where a body facing is given, so a
    // fixed value then yields 400. With both value and provider present, the value wins.
    const std::vector<Case> cases = {
        {false, false, false, false, 20, 20}, {true, true, false, false, 300, 300},
        {false, true, false, false, 50, 50},  {true, false, true, false, 300, 400},
        {false, true, true, false, 50, 150},  {false, false, true, false, 20, 100},
        {false, false, false, true, 20, 20}, // another mount's value is not this one's
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        TypeIndexedSet values;
        if (c.otherMount) values.Add(std::make_shared<ConfigFacingInit>("hull", TurnAngle(600)));
        if (c.value) values.Add(std::make_shared<ConfigFacingInit>(config, TurnAngle(300)));
        if (c.provider) values.Add(std::make_shared<ConfigFacingProviderInit>(config, [] { return TurnAngle(50); }));
        if (c.body) values.Add(std::make_shared<FacingInit>(TurnAngle(100)));
        // Both calls return a function, which is asked at once here.
        EXPECT_EQ(config.LocalFacingProvider(values)(), TurnAngle(c.local)) << i;
        EXPECT_EQ(config.WorldFacingProvider(values)(), TurnAngle(c.world)) << i;
    }
}

TEST(RotatingMountTests, TheEditorSliderTruncatesIntoATurnAndDefaultsToRest) {
    RotatingMountConfig config;
    config.InstanceName = "gun";
    config.RestFacing = TurnAngle(20);
    config.EditorSliderOrder = 9;
    std::vector<EditorSliderOption> options;
    for (const EditorSliderOption& option : config.EditorOptions()) options.push_back(option);
    ASSERT_EQ(options.size(), 1u);
    const EditorSliderOption& slider = options[0];
    EXPECT_EQ(slider.DisplayOrder, 9);
    // The slider ends at the last unit before a full turn, since 1024 would be 0 again.
    EXPECT_EQ(slider.Maximum, 1023.0F);
    EXPECT_EQ(slider.Ticks, 8);

    EntityInitValues entity("tank");
    // The entity holds no facing yet, so the getter falls back to the rest facing.
    EXPECT_EQ(slider.Getter(entity), 20.0F);
    // The fraction is cut off before the angle wraps: 1023.9 gives 1023, 1024.5 becomes 1024 and
    // so 0, and -1 wraps to 1023.
    for (const auto& [given, stored] :
         std::vector<std::pair<float, int32_t>>{{1023.9F, 1023}, {1024.5F, 0}, {-1.0F, 1023}}) {
        slider.Setter(entity, given);
        // The same entity serves all three rounds, so a setter that added values would show two in
        // the second round.
        ASSERT_EQ(entity.GetAll<ConfigFacingInit>().size(), 1u) << "replaced, not added";
        EXPECT_EQ(entity.GetAll<ConfigFacingInit>()[0]->InstanceName, "gun");
        EXPECT_EQ(slider.Getter(entity), static_cast<float>(stored)) << given;
    }

    std::vector<std::shared_ptr<ConfigFacingInit>> defaults;
    for (auto& value : config.DefaultFacingValues()) defaults.push_back(value);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0]->Value(), TurnAngle(20));
    EXPECT_EQ(defaults[0]->InstanceName, "gun");
}

TEST(RotatingMountTests, TwoAttacksThroughOneMountAreRefusedAtLoadAndAtCreation) {
    auto second = std::make_shared<TurretedAttackComponentConfig>();
    {
        auto mount = std::make_shared<RotatingMountConfig>();
        auto first = std::make_shared<TurretedAttackComponentConfig>();
        // Caught by hand because the message matters: it has to name both the turret and the kind,
        // so that the faulty rules can be found.
        try {
            RulesWithWeapons({}, {mount, first, second});
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("'primary'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'unit'"), std::string::npos) << e.what();
        }
    }
    MountScene s;
    // Build evaluates only the scene's own configs, so this extra attack is prepared here.
    second->EvaluateDefaultConditions();
    s.extras = {second};
    // The same pairing through a scene is refused as well, with another type of error than at
    // load.
    EXPECT_THROW(s.Build(), InvalidOperationError);
}

TEST(RotatingMountTests, AMountNeedsAModelFrame) {
    MountScene s;
    s.frame->FacingCount = 0;
    RulesWorld& w = s.w;
    s.mount->EvaluateDefaultConditions();
    // Build is not used, as it would add the frame. This kind lists nothing but the mount.
    AddArmedKind(w, "bare", At, {s.mount});
    w.Start();
    // The world has already started with this kind, so the refusal comes when an entity of it is
    // created.
    EXPECT_THROW(w.World().CreateEntityInWorld("bare", TypeIndexedSet()), InvalidOperationError);
}

TEST(RotatingMountTests, DisablingOrPausingTheMountStopsItsAimingAttack) {
    MountScene s;
    // Unlike the pause test, which sets the state directly, this one ties it to a flag, so that
    // granting the flag sets off the change.
    s.mount->SecondFlagExpression = std::make_shared<FlagExpression>("hold");
    s.Build();
    s.Attack().SetIsAttacking(true);
    const CommandTarget ahead = s.Ahead();
    // The target is given while the mount is still free, so finding None later is the effect of
    // the flag.
    s.Attack().SetCommandedTarget(ahead, false);
    s.tank->GrantFlag("hold");
    // No tick runs after the flag is granted, so the mount must stop the attack as soon as its
    // condition changes.
    EXPECT_EQ(s.Attack().CommandedTarget().Kind(), TargetKind::None);
}

} // namespace RotatingMountComponentTests
} // namespace Veltor::Common
