/*
 * Checks how an animation drawn on a rotating mount finds its mount and weapons, where it is
 * placed, which sequence it shows and how it is previewed. The tests set up the configuration in a
 * MountedAnimationWorld, call Make() to create the entity, and then turn the mount, fire weapons
 * or change the damage state. Expected places are rebuilt from the mount's own world offset plus a
 * local vector turned by the yaw and passed through LocalToWorld(), so they follow the frame
 * conversion in use.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimation.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Combat/ReactionWorld.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/MountedAnimationWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MountedAnimationTests {

using Veltor::Testing::MountedAnimationWorld;

TEST(MountedAnimation, TakesTheMountAndItsWeaponsAndTurnsTheMountInTheSpritesFacings) {
    MountedAnimationWorld m;
    SimEntity& e = m.Make();
    MountedAnimation& a = m.Animation();
    EXPECT_EQ(&a.Mount(), &m.Mount());
    EXPECT_EQ(a.Weapons(), (std::vector<WeaponMount*>{&m.Weapon(0), &m.Weapon(1)})) << "only those on the mount";
    EXPECT_EQ(a.ShownSequence(), "turret");
    EXPECT_EQ(m.Mount().FacingSteps(), 32);

    // Body and mount add up to 100 + 40 = 140, which is no multiple of 32. With 32 steps in a turn
    // of 1024 units a snapped yaw is one, so an unsnapped sum would fail.
    m.w.Facer(e).facing = TurnAngle(100);
    m.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(40)));
    EXPECT_EQ(m.Mount().WorldOrientation().Yaw().Angle() % 32, 0) << "140 snapped to a 32nd of a turn";
}

TEST(MountedAnimation, IsDrawnBehindTheMountByTheSummedRecoilAlongTheMountsFacing) {
    struct Case {
        const char* What;
        bool FirePrimary, FireSecondary, FireOther, ApplyRecoil;
        int32_t Behind;
    };
    // The second weapon alone gives 20 and both give 50, so the first adds 30. The third sits
    // elsewhere, and firing it must not change the sum.
    const Case cases[] = {{"both weapons of the mount", true, true, true, true, 50},
                          {"one", false, true, false, true, 20},
                          {"none fired", false, false, true, true, 0},
                          {"recoil not applied", true, true, false, false, 0}};
    // All three yaws are multiples of 32, so snapping to the mount's 32 steps leaves them as they
    // are and the expected vector can use them directly.
    for (TurnAngle yaw : {TurnAngle(0), TurnAngle(256), TurnAngle(96)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.What << " at " << yaw.Angle());
            MountedAnimationWorld m;
            m.animation->ApplyRecoil = c.ApplyRecoil;
            SimEntity& e = m.Make();
            m.Mount().SetMountRotation(IntRotation::FromYaw(yaw));
            if (c.FirePrimary) m.Fire(m.Weapon(0));
            if (c.FireSecondary) m.Fire(m.Weapon(1));
            if (c.FireOther) m.Fire(m.Weapon(2));
            // Behind is negative X in the local frame. The vector is turned there first and only
            // then converted to world axes.
            const Int3Offset back = Int3Offset(-c.Behind, 0, 0).Rotate(IntRotation::FromYaw(yaw));
            EXPECT_EQ(m.Animation().Offset(e), m.Mount().WorldOffsetFor(e) + m.w.frame->LocalToWorld(back));
            EXPECT_EQ(m.Animation().Placed().Offset()(e.CenterPosition()), m.Animation().Offset(e));
        }
    }
}

TEST(MountedAnimation, WithoutAWeaponOnTheMountItSitsAtTheMountsWorldOffset) {
    MountedAnimationWorld m;
    for (const auto& weapon : m.weapons) weapon->TurretName = "other";
    SimEntity& e = m.Make();
    EXPECT_TRUE(m.Animation().Weapons().empty());
    m.Fire(m.Weapon(0));
    EXPECT_EQ(m.Animation().Offset(e), m.Mount().WorldOffsetFor(e));
    // Without this the equality above would also hold if both offsets were zero.
    EXPECT_NE(m.Animation().Offset(e), Int3Offset::Zero);
}

TEST(MountedAnimation, ADamageChangeKeepsTheFrameAndAOneShotReturnsToTheOwnSequence) {
    MountedAnimationWorld m;
    m.animation->Sequence = "idle";
    SimEntity& e = m.Make();
    MountedAnimation& a = m.Animation();
    m.w.TickSprites(e, 2);
    // This is a plain field write, so the notice is sent by hand afterwards; state 8 selects the
    // sequences with the "heavy-" prefix.
    m.w.Spot(e).damageState = 8;
    a.OnDamageStateChanged(e);
    EXPECT_EQ(a.ShownSequence(), "heavy-idle");
    EXPECT_EQ(a.Animation().FrameCounter(), 2);

    int after = 0;
    a.PlayOnceThen(e, "make", [&] { ++after; });
    EXPECT_EQ(a.ShownSequence(), "heavy-make");
    // Three sprite ticks play "make" to its end. The callback must have run exactly once, and the
    // own sequence comes back with the damage prefix still on.
    m.w.TickSprites(e, 3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(a.ShownSequence(), "heavy-idle");
}

TEST(MountedAnimation, IsHiddenWhileDisabled) {
    MountedAnimationWorld m;
    m.animation->Condition = std::make_shared<FlagExpression>("!off");
    m.animation->EvaluateDefaultCondition();
    SimEntity& e = m.Make();
    EXPECT_TRUE(m.Animation().Placed().IsVisible());
    // Granting the flag turns "!off" false; visibility must follow without a tick in between.
    e.GrantFlag("off");
    EXPECT_FALSE(m.Animation().Placed().IsVisible());
}

TEST(MountedAnimation, AMountNameWithoutAMountIsRefusedWhenTheRulesLoad) {
    for (const char* name : {"primary", "turret"}) {
        SCOPED_TRACE(name);
        auto animation = std::make_shared<MountedAnimationConfig>();
        animation->MountName = name;
        // The list is built afresh for each name since it is moved into the rules. The mount keeps
        // its default name, "primary", so "turret" matches nothing.
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>(),
                                                              std::make_shared<ModelFrameConfig>(),
                                                              std::make_shared<RotatingMountConfig>(), animation};
        if (std::string(name) == "primary")
            EXPECT_NO_THROW(Testing::RulesWithWeapons({}, std::move(configs)));
        else
            EXPECT_THROW(Testing::RulesWithWeapons({}, std::move(configs)), ContentError);
    }
    MountedAnimationWorld m;
    m.animation->MountName = "turret";
    EXPECT_THROW(m.Make(), ArgumentError) << "built without the rules";
}

TEST(MountedAnimation, PreviewsAtTheMountsConfiguredPositionTurnedWithTheBody) {
    MountedAnimationWorld m;
    m.animation->Sequence = "idle";
    m.mount->PivotOffset = Int3Offset(256, 0, 64);
    m.w.Start();
    m.w.parts = {m.mount, m.animation};
    auto kind = m.w.PreviewKind();
    TypeIndexedSet inits;
    inits.Add(std::make_shared<HealthInit>(30, false));
    EntityPreviewValues values(*kind, m.w.Renderer(), inits);
    values.SetPaletteLookup([](std::string_view) { return std::shared_ptr<PaletteReference>(); });
    // 300 falls between two of the body's 8 facings, 256 and 384, so a preview that skipped the
    // snapping would give another offset.
    TurnAngle facing(300);
    auto facingFunction = std::make_shared<const PreviewSpriteSource::FacingFunction>([&facing] { return facing; });
    std::vector<PreviewSprite> sprites;
    for (const PreviewSprite& s : m.animation->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u);
    SpriteAnimation& animation = *sprites[0].Animation;
    EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("heavy-idle"));
    const ModelFrameConfig& frame = *m.w.frame;
    const Int3Offset at = frame.LocalToWorld(
        Int3Offset(256, 0, 64).Rotate(IntRotation::FromYaw(frame.QuantizeFacing(facing, frame.FacingCount))));
    EXPECT_EQ((*sprites[0].Offset)(), at) << "the body's facing snapped to its 8 facings";
    EXPECT_EQ((*sprites[0].Depth)(), 1 - (at.Y + at.Z));

    // A preview with an unknown mount name yields no sprite, whereas making the entity with one
    // throws.
    m.animation->MountName = "other";
    int count = 0;
    for (const PreviewSprite& s : m.animation->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr)) {
        (void)s;
        ++count;
    }
    EXPECT_EQ(count, 0) << "no such mount";
}

TEST(MountedAnimation, LoadsFromRulesText) {
    MountedAnimationConfig config;
    EXPECT_EQ(config.MountName, "primary");
    EXPECT_TRUE(config.ApplyRecoil);
    // The mount name and the recoil switch are given values other than the defaults checked above,
    // so a field left unread would show.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"Sequence: barrel", "Palette: effect", "MountName: top",
                                            "PaletteIsPlayerPalette: true", "ApplyRecoil: false"}));
    EXPECT_EQ(config.Sequence, "barrel");
    EXPECT_EQ(config.Palette, "effect");
    EXPECT_EQ(config.MountName, "top");
    EXPECT_TRUE(config.PaletteIsPlayerPalette);
    EXPECT_FALSE(config.ApplyRecoil);
}

} // namespace MountedAnimationTests
} // namespace Veltor::Common
