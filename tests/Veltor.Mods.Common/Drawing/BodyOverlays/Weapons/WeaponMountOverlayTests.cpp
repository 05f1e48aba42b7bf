/*
 * Checks an overlay sprite that rides on a weapon's mount: where it is drawn, which way it faces,
 * when it is hidden and which configurations are refused. The fixture holds shared config objects
 * that a test adjusts before Make builds the unit from them. The live tests then evaluate the
 * overlay's draw functions and compare them with positions recomputed from the mount, the model
 * frame and the recoil. The preview test builds no unit and asks the config itself for sprites.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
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
namespace WeaponMountOverlayTests {

// The mounted animation's unit, its first weapon (recoil 30, recovering 5
// a tick) named "cannon", and the overlay of that weapon looping "turret"
// 64 ahead of the pivot.
struct OverlayFixture {
    OverlayFixture() {
        // The overlay finds its weapon by name, so both configs must carry the same one. Only the
        // first weapon gets it.
        m.weapons[0]->WeaponName = "cannon";
        overlay->WeaponName = "cannon";
        overlay->Sequence = "turret";
        overlay->Offset = Int3Offset(64, 0, 16);
    }
    SimEntity& Make() { return m.Make({overlay}); }
    WeaponMountOverlay& Get() { return m.unit->Get<WeaponMountOverlay>(); }
    // Where the part sits with the recoil given.
    Int3Offset Expected(SimEntity& e, int32_t recoil) {
        // The recoil is taken off X before the rotation, so the part slides back along the mount's
        // own axis whichever way it points. With recoil 30 the offset (64, 0, 16) becomes (34, 0,
        // 16) and is then turned.
        const Int3Offset local = (overlay->Offset + Int3Offset(-recoil, 0, 0)).Rotate(m.Mount().WorldOrientation());
        // The mount's offset is added after the conversion; only the overlay's own part goes
        // through LocalToWorld.
        return m.Mount().WorldOffsetFor(e) + m.w.frame->LocalToWorld(local);
    }

    std::shared_ptr<WeaponMountOverlayConfig> overlay = std::make_shared<WeaponMountOverlayConfig>();
    Veltor::Testing::MountedAnimationWorld m;
};

TEST(WeaponMountOverlay, TurnsWithTheMountAndMovesBackAlongItWhileTheWeaponRecoils) {
    // Yaw 0 leaves the offset unturned, 256 is a quarter turn and 96 lies off the axes, so a
    // recoil applied after the rotation would show up.
    for (int32_t yaw : {0, 256, 96}) {
        SCOPED_TRACE(yaw);
        OverlayFixture f;
        SimEntity& e = f.Make();
        WeaponMountOverlay& overlay = f.Get();
        EXPECT_EQ(&overlay.Weapon(), &f.m.Weapon(0));
        EXPECT_EQ(&overlay.Mount(), &f.m.Mount());
        f.m.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(yaw)));
        EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("turret"));
        EXPECT_EQ(f.m.Mount().FacingSteps(), 32) << "the mount turns in the sprite's steps";

        // The same reference is evaluated again after each shot and tick below, so its functions
        // have to read the recoil at the time of the call.
        const OffsetAnimation& placed = overlay.Placed();
        EXPECT_EQ(placed.Offset()(e.CenterPosition()), f.Expected(e, 0));
        f.m.Fire(f.m.Weapon(0));
        ASSERT_EQ(f.m.Weapon(0).CurrentKick().Length, 30);
        EXPECT_EQ(placed.Offset()(e.CenterPosition()), f.Expected(e, 30));
        // No tick has passed since the first shot, so weapon 0 still has its full recoil of 30 and
        // any change here could only come from weapon 1.
        f.m.Fire(f.m.Weapon(1));
        EXPECT_EQ(placed.Offset()(e.CenterPosition()), f.Expected(e, 30)) << "only its own weapon's recoil";
        // Six ticks of 5 use up the recoil of 30. The other four show that it stops at 0 instead
        // of running negative.
        for (int i = 0; i < 10; ++i) f.m.Weapon(0).Tick(e);
        EXPECT_EQ(f.m.Weapon(0).CurrentKick().Length, 0);
        EXPECT_EQ(placed.Offset()(e.CenterPosition()), f.Expected(e, 0)) << "back as the recoil fades";

        const Int3Offset at = f.Expected(e, 0);
        // The function takes the drawn point, not the entity's centre. An offset with Y 20 and Z
        // 16 gives -36.
        EXPECT_EQ(placed.ZOffset()(e.CenterPosition() + at), -(at.Y + at.Z)) << "at the depth of its point";
    }
}

TEST(WeaponMountOverlay, FacesTheMountAndIsHiddenWhileDisabled) {
    OverlayFixture f;
    f.overlay->Condition = std::make_shared<FlagExpression>("!off");
    // This follows the assignment of the condition and comes before Make, so the unit is built
    // from a finished config.
    f.overlay->EvaluateDefaultCondition();
    SimEntity& e = f.Make();
    f.m.Mount().SetMountRotation(IntRotation::FromYaw(TurnAngle(256)));
    WeaponMountOverlay& overlay = f.Get();
    // A reference animation of the same sequence that reads its facing from the mount. Equal
    // sprites prove that the overlay picked the frame for the mount's yaw, without naming a frame
    // index here.
    SpriteAnimation facingMount(*e.World().Map(), *f.m.w.sequences, "tank",
                                [&f] { return f.m.Mount().WorldOrientation().Yaw(); });
    facingMount.PlayRepeating("turret");
    EXPECT_EQ(overlay.Animation().CurrentSprite(), facingMount.CurrentSprite());
    EXPECT_TRUE(overlay.Placed().IsVisible());
    // The flag makes "!off" false. No tick runs before the next check, so visibility has to follow
    // the condition at once.
    e.GrantFlag("off");
    EXPECT_FALSE(overlay.Placed().IsVisible());
}

TEST(WeaponMountOverlay, AMissingWeaponOrMountIsRefusedWhenTheRulesLoad) {
    // Weapon is the name the overlay looks for and Turret the mount the weapon looks for. Each
    // failing row breaks one of these two links and leaves the other whole.
    struct Case {
        const char* What;
        std::string Weapon;
        std::string Turret;
        bool Loads;
    };
    const Case cases[] = {{"weapon on a mount", "cannon", "primary", true},
                          {"no such weapon", "rifle", "primary", false},
                          {"the weapon's mount missing", "cannon", "turret", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto weapon = std::make_shared<WeaponMountConfig>();
        weapon->WeaponName = "cannon";
        weapon->TurretName = c.Turret;
        auto overlay = std::make_shared<WeaponMountOverlayConfig>();
        overlay->WeaponName = c.Weapon;
        // The configs are moved into the rules, so each row builds its own set.
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<SpriteBodyConfig>(),
                                                              std::make_shared<ModelFrameConfig>(),
                                                              std::make_shared<RotatingMountConfig>(), weapon, overlay};
        if (c.Loads)
            EXPECT_NO_THROW(Testing::RulesWithWeapons({{"cannon", Testing::HittingWeapon(8)}}, std::move(configs)));
        else
            EXPECT_THROW(Testing::RulesWithWeapons({{"cannon", Testing::HittingWeapon(8)}}, std::move(configs)),
                         ContentError);
    }
    OverlayFixture f;
    f.overlay->WeaponName = "rifle";
    // Creating the unit directly reports the missing weapon as an ArgumentError, where loading the
    // rules above reports a ContentError.
    EXPECT_THROW(f.Make(), ArgumentError) << "built without the rules";
}

TEST(WeaponMountOverlay, PreviewsAtTheMountTurnedWithTheBodyPlusItsOffset) {
    OverlayFixture f;
    f.overlay->Sequence = "idle";
    f.m.mount->RestFacing = TurnAngle(256); // the offset turns a quarter with the mount
    f.m.w.Start();
    f.m.w.parts = {f.m.mount};
    f.m.w.parts.insert(f.m.w.parts.end(), f.m.weapons.begin(), f.m.weapons.end());
    f.m.w.parts.push_back(f.overlay);
    auto kind = f.m.w.PreviewKind();
    TypeIndexedSet inits;
    // Health 30 is low enough for the preview to swap "idle" for "heavy-idle", which is checked
    // below.
    inits.Add(std::make_shared<HealthInit>(30, false));
    EntityPreviewValues values(*kind, f.m.w.Renderer(), inits);
    values.SetPaletteLookup([](std::string_view) { return std::shared_ptr<PaletteReference>(); });
    TurnAngle facing(300);
    auto facingFunction = std::make_shared<const PreviewSpriteSource::FacingFunction>([&facing] { return facing; });
    // Each call enumerates afresh, so the config changes at the end of the test take effect on the
    // next call.
    const auto sprites = [&] {
        std::vector<PreviewSprite> found;
        for (const PreviewSprite& s : f.overlay->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr))
            found.push_back(s);
        return found;
    };
    const std::vector<PreviewSprite> one = sprites();
    ASSERT_EQ(one.size(), 1u);
    SpriteAnimation& animation = *one[0].Animation;
    EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("heavy-idle")) << "the variant for the health";
    const ModelFrameConfig& frame = *f.m.w.frame;
    // The body's facing is first snapped to the frame's facing count, so the expected place must
    // use the snapped value and not 300 itself.
    const IntRotation body = IntRotation::FromYaw(frame.QuantizeFacing(facing, frame.FacingCount));
    // The overlay's offset turns with the mount's rest facing alone, while the pivot turns with
    // the body. The quarter turn moves the 64 from X onto the Y axis and leaves the height of 16
    // as it is.
    const Int3Offset onMount = f.overlay->Offset.Rotate(IntRotation::FromYaw(f.m.mount->RestFacing));
    const Int3Offset at = frame.LocalToWorld(f.m.mount->PivotOffset.Rotate(body) + onMount);
    EXPECT_EQ((*one[0].Offset)(), at);
    // One more than the -(Y + Z) that the live overlay uses.
    EXPECT_EQ((*one[0].Depth)(), 1 - (at.Y + at.Z));

    f.overlay->WeaponName = "rifle";
    EXPECT_TRUE(sprites().empty()) << "no such weapon";
    // The right weapon name is restored first, so the next empty result comes from the mount
    // lookup alone.
    f.overlay->WeaponName = "cannon";
    f.m.weapons[0]->TurretName = "other";
    EXPECT_TRUE(sprites().empty()) << "the weapon's mount is none of the kind's";
}

TEST(WeaponMountOverlay, LoadsFromRulesText) {
    const WeaponMountOverlayConfig defaults;
    EXPECT_EQ(defaults.WeaponName, WeaponMountOverlayConfig::DefaultWeaponName);
    WeaponMountOverlayConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"Sequence: barrel", "WeaponName: cannon", "Offset: 128,0,0"}));
    EXPECT_EQ(config.Sequence, "barrel");
    EXPECT_EQ(config.WeaponName, "cannon");
    EXPECT_EQ(config.Offset, Int3Offset(128, 0, 0));
}

} // namespace WeaponMountOverlayTests
} // namespace Veltor::Common
