/*
 * Checks the flashes an overlay shows at weapon barrels when they fire. The overlay keeps one
 * flash for each barrel of the weapons that name a flash sequence; a shot notifies it, the flash
 * plays once on the overlay's ticks, and Render places it at the muzzle. FlashWorld puts the
 * overlay and the mounts on one entity, and Make has to run before its other helpers. The turret
 * classes supply a known yaw, so that the facing a flash takes can be traced to its source.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponFlashOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WeaponFlashOverlayTests {

// A turret of the given name at a yaw the test sets.
class FlashTestTurret final : public Object, public RotatingMount {
public:
    explicit FlashTestTurret(std::string name) : name_(std::move(name)) {}
    const std::string& MountName() const override { return name_; }
    // Reports success without turning, so the yaw changes only when a test sets it.
    bool FaceTarget(SimEntity&, const CommandTarget&) override { return true; }
    bool IsOnTarget() const override { return true; }
    IntRotation WorldOrientation() const override { return IntRotation::FromYaw(yaw); }
    // No shift of its own: the turret contributes a yaw and nothing else.
    Int3Offset RotatedOffset() const override { return Int3Offset::Zero; }
    static const TypeInfo& StaticType() {
        // Described once, at the first call, with RotatingMount listed as an interface of the
        // type.
        static const TypeInfo& info = TypeInfo::Describe<FlashTestTurret>("FlashTestTurret").Interface<RotatingMount>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Differs from the entity's facing of 100 used below, so the two sources cannot be confused.
    TurnAngle yaw{300};

private:
    std::string name_;
};

// Adds a turret of the given name to an entity's parts; every Create makes a new one with its own
// yaw.
class FlashTestTurretConfig final : public ComponentConfig {
public:
    explicit FlashTestTurretConfig(std::string name) : name_(std::move(name)) {}
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<FlashTestTurret>(name_);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FlashTestTurretConfig>("FlashTestTurretConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string name_;
};

// A resolved mount of a weapon that launches nothing; "" for no flash.
std::shared_ptr<WeaponMountConfig> Mount(const std::string& flash, std::vector<Int3Offset> barrels,
                                         const std::string& palette = "effect", const std::string& turret = "primary") {
    // An empty barrel list still gives the mount one barrel, which the tests reach as
    // Barrels()[0].
    auto config = std::make_shared<WeaponMountConfig>();
    config->WeaponName = "gun";
    config->FlashSequence = flash;
    config->FlashPalette = palette;
    config->TurretName = turret;
    config->BarrelOffsets = std::move(barrels);
    RuleSet::WeaponTable table;
    auto weapon = std::make_shared<WeaponDefinition>();
    weapon->Range = WorldLength(8 * 1024);
    // The key has to match WeaponName above, and the entry must be in the table before
    // ResolveWeapon looks it up.
    table.Add("gun", std::move(weapon));
    config->ResolveWeapon(table, nullptr);
    config->EvaluateDefaultConditions();
    return config;
}

// The overlay comes before the weapon parts, which it finds once the entity
// is created; "tank" has "shoot" (2 frames) and "yawn" (3 frames).
struct FlashWorld {
    SimEntity& Make(std::vector<std::shared_ptr<ComponentConfig>> weapons) {
        w.parts = std::move(weapons);
        // Inserted at the front whatever order the test passes, so the overlay is always created
        // before the weapons.
        w.parts.insert(w.parts.begin(), overlay);
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    WeaponFlashOverlay& Overlay() const { return unit->Get<WeaponFlashOverlay>(); }
    // Lists the mounts in the entity's order, including those without a flash. The pointers belong
    // to the entity and last no longer than it does.
    std::vector<WeaponMount*> Mounts() const {
        std::vector<WeaponMount*> all;
        for (WeaponMount& m : unit->All<WeaponMount>()) all.push_back(&m);
        return all;
    }
    // What the weapon sends when it fires from its barrel: a copy of it.
    void Fire(WeaponMount& mount, std::size_t barrel = 0) {
        // The overlay is not called here: it learns of the shot through the entity, as part of the
        // launch.
        mount.LaunchFromBarrel(*unit, nullptr, CommandTarget::Position(Int3Position(4096, 1536, 0)),
                               mount.Barrels()[barrel]);
    }
    bool Shown(WeaponMount& mount, std::size_t barrel = 0) const {
        // Tells whether the flash is really drawn. The overlay's own Visible(barrel) tells only
        // whether it is playing, and the two differ while the overlay is disabled.
        return Overlay().Flash(mount.Barrels()[barrel]).IsVisible();
    }
    // Ticks the overlay alone, one frame of each running flash at a time.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) Overlay().Tick(*unit);
    }

    std::shared_ptr<WeaponFlashOverlayConfig> overlay = std::make_shared<WeaponFlashOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(WeaponFlashOverlay, WeaponsWithoutAFlashSequenceGetNoFlashesAndEveryNoticeIsIgnored) {
    FlashWorld f;
    SimEntity& e = f.Make({Mount("", {{100, 0, 0}}), Mount("", {})});
    EXPECT_TRUE(f.Overlay().Weapons().empty());
    EXPECT_EQ(f.Overlay().FlashCount(), 0u);
    // With no flash there is no facing to follow, so the function is empty and must not be called.
    EXPECT_FALSE(f.Overlay().LastFacing());
    // The mounts themselves exist and fire; only the overlay has left them out.
    for (WeaponMount* mount : f.Mounts()) EXPECT_NO_THROW(f.Fire(*mount));
    f.Overlay().OnAttacking(e, CommandTarget(), nullptr, nullptr);
    int items = 0;
    for (const SpriteDrawItem& item : f.Overlay().Render(e, f.w.Renderer())) {
        (void)item;
        ++items;
    }
    EXPECT_EQ(items, 0);
    EXPECT_TRUE(f.Overlay().ScreenBounds(e, f.w.Renderer()).empty());
}

TEST(WeaponFlashOverlay, AShotShowsTheBarrelsFlashOnceAndItHidesWhenTheSequenceEnds) {
    FlashWorld f;
    // The first mount names no flash, so the overlay's list starts with the second.
    f.Make({Mount("", {}), Mount("shoot", {{100, 50, 0}, {100, -50, 0}}), Mount("yawn", {})});
    const std::vector<WeaponMount*> mounts = f.Mounts();
    WeaponMount& twin = *mounts[1];
    WeaponMount& single = *mounts[2];
    ASSERT_EQ(f.Overlay().Weapons(), (std::vector<WeaponMount*>{&twin, &single})) << "in the entity's order";
    // Two barrels of the twin and the single barrel that an empty list gives.
    EXPECT_EQ(f.Overlay().FlashCount(), 3u);
    for (const BarrelPose& barrel : twin.Barrels()) EXPECT_FALSE(f.Overlay().Visible(barrel));

    f.Fire(twin, 1);
    EXPECT_TRUE(f.Overlay().Visible(twin.Barrels()[1]));
    EXPECT_TRUE(f.Shown(twin, 1));
    EXPECT_FALSE(f.Shown(twin, 0)) << "only the barrel that fired";
    SpriteAnimation& animation = f.Overlay().Flash(twin.Barrels()[1]).Animation();
    EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("shoot"));
    EXPECT_TRUE(animation.DrawItemFlag()) << "drawn as an overlay";

    // Fired before the first tick, so both flashes start together and their lengths can be
    // compared: after two ticks "shoot" is over and "yawn" has one frame left.
    f.Fire(single);
    f.Tick();
    EXPECT_TRUE(f.Shown(twin, 1));
    f.Tick();
    EXPECT_FALSE(f.Shown(twin, 1)) << "two frames of shoot";
    EXPECT_FALSE(f.Overlay().Visible(twin.Barrels()[1]));
    EXPECT_TRUE(f.Shown(single)) << "three frames of yawn";
    f.Tick();
    EXPECT_FALSE(f.Shown(single));

    // The flash has ended and hidden by now, so this shot has to start it anew.
    f.Fire(twin, 1);
    EXPECT_TRUE(f.Shown(twin, 1)) << "every shot shows it again";
}

TEST(WeaponFlashOverlay, ANoticeOfAnUnlistedWeaponOrWithoutWeaponOrBarrelIsIgnored) {
    FlashWorld f;
    SimEntity& e = f.Make({Mount("shoot", {})});
    WeaponMount& listed = *f.Mounts()[0];
    // Another entity's weapon (a passenger firing through this one, say).
    FlashWorld other;
    other.Make({Mount("shoot", {})});
    WeaponMount& foreign = *other.Mounts()[0];

    // The weapon and barrel belong together but to another entity, so neither is in this overlay's
    // list.
    f.Overlay().OnAttacking(e, CommandTarget(), &foreign, &foreign.Barrels()[0]);
    // The barrel is a listed one, but without its weapon the notice does not count.
    f.Overlay().OnAttacking(e, CommandTarget(), nullptr, &listed.Barrels()[0]);
    f.Overlay().OnAttacking(e, CommandTarget(), &listed, nullptr);
    EXPECT_FALSE(f.Overlay().Visible(listed.Barrels()[0]));
    // Asking about an unknown barrel throws, whereas a notice about one is passed over.
    EXPECT_THROW(f.Overlay().Visible(foreign.Barrels()[0]), KeyNotFoundError);
}

TEST(WeaponFlashOverlay, AFlashSitsAtItsMuzzleOneStepInFrontAndTurnsWithTheBarrelsMount) {
    struct Case {
        // The facing expected comes from the turret the mount names, failing that from the entity,
        // and failing both it is zero.
        bool ignoreOffset, turret, facer;
        TurnAngle facing;
    };
    // Turret yaw 300, the entity faces 100.
    const std::vector<Case> cases = {{false, true, true, TurnAngle(300)},
                                     {true, true, true, TurnAngle(300)},
                                     {false, false, true, TurnAngle(100)},
                                     {false, false, false, TurnAngle::Zero},
                                     {true, false, false, TurnAngle::Zero}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ignoreOffset << c.turret << c.facer);
        FlashWorld f;
        f.overlay->IgnoreBarrelOffset = c.ignoreOffset;
        f.w.withFacing = c.facer;
        std::vector<std::shared_ptr<ComponentConfig>> parts;
        parts.push_back(Mount("shoot", {Int3Offset(300, 40, 20)}, "effect", "top"));
        if (c.turret) parts.push_back(std::make_shared<FlashTestTurretConfig>("top"));
        // Present in each case and also at yaw 300, so picking a turret by anything but its name
        // would show as 300 where 100 or zero is expected.
        parts.push_back(std::make_shared<FlashTestTurretConfig>("other"));
        SimEntity& e = f.Make(std::move(parts));
        // Set after the entity and its overlay exist; the expected 100 shows that the facing is
        // read when asked for, not stored at creation.
        if (c.facer) f.w.Facer(e).facing = TurnAngle(100);
        WeaponMount& mount = *f.Mounts()[0];
        const BarrelPose& barrel = mount.Barrels()[0];
        const OffsetAnimation& placed = f.Overlay().Flash(barrel);

        const Int3Offset muzzle = mount.BarrelWorldOffset(e, barrel);
        // A muzzle at zero would make the cases that ignore the barrel offset pass without proving
        // anything.
        ASSERT_NE(muzzle, Int3Offset::Zero);
        const Int3Offset expected = c.ignoreOffset ? Int3Offset::Zero : muzzle;
        const Int3Position centre = e.CenterPosition();
        // The offset function may be empty, which stands for no shift.
        EXPECT_EQ(placed.Offset() ? placed.Offset()(centre) : Int3Offset::Zero, expected);
        // Takes a world position, here the centre plus the shift. With the barrel offset ignored,
        // Y and Z are zero and the result is 2.
        EXPECT_EQ(placed.ZOffset()(centre + expected), 2 - expected.Y - expected.Z);
        EXPECT_EQ(f.Overlay().LastFacing()(), c.facing);

        f.Fire(mount);
        std::vector<SpriteDrawItem> items;
        for (const SpriteDrawItem& item : f.Overlay().Render(e, f.w.Renderer())) items.push_back(item);
        ASSERT_FALSE(items.empty());
        // The position stays at the entity's centre and the muzzle shift is carried in Offset
        // alone.
        EXPECT_EQ(items.back().Position(), centre);
        EXPECT_EQ(items.back().Offset(), expected);
    }
}

TEST(WeaponFlashOverlay, WhileDisabledANoticeStillPlaysTheFlashButNothingIsDrawnUntilEnabled) {
    FlashWorld f;
    // Nothing grants "armed" at first, so the overlay starts out disabled.
    f.overlay->Condition = std::make_shared<FlagExpression>("armed");
    f.overlay->EvaluateDefaultCondition();
    SimEntity& e = f.Make({Mount("yawn", {})});
    WeaponMount& mount = *f.Mounts()[0];
    const BarrelPose& barrel = mount.Barrels()[0];
    ASSERT_TRUE(f.Overlay().IsDisabled());

    f.Fire(mount);
    EXPECT_TRUE(f.Overlay().Visible(barrel)) << "marked as showing";
    EXPECT_FALSE(f.Shown(mount)) << "but hidden";
    // The flash runs on while hidden: this tick and the two after the grant add up to the three
    // frames of "yawn".
    f.Tick();
    const int32_t token = e.GrantFlag("armed");
    EXPECT_TRUE(f.Shown(mount)) << "drawn for the rest of the flash";
    f.Tick(2);
    EXPECT_FALSE(f.Shown(mount));

    // Fired while enabled and revoked before any tick, so the flash is still on its first frame
    // when it is hidden.
    f.Fire(mount);
    e.RevokeFlag(token);
    EXPECT_TRUE(f.Overlay().Visible(barrel));
    EXPECT_FALSE(f.Shown(mount)) << "disabling hides a running flash at once";
}

// Each weapon's barrels are drawn in its own palette, weapon by weapon and
// barrel by barrel, shown ones only; the renderer here has a palette bank.
class WeaponFlashDrawTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        // The base class sets up first, since the renderer is made by a method inherited from it.
        RendererTest::SetUp();
        MakeRenderer();
    }
};

TEST_F(WeaponFlashDrawTest, RenderGoesWeaponByWeaponWithEachWeaponsPalette) {
    // Declared before the renderer it makes, so it is destroyed after it.
    Veltor::Testing::PresentationFixture presentation;
    std::unique_ptr<WorldRenderer> paletted = presentation.PalettedRenderer();
    WorldRenderer& renderer = *paletted;
    const std::vector<uint32_t> colours(256, 0xFF000000u);
    // Tinted, so that the test's full-colour sprites keep them.
    for (const char* name : {"flare", "glare"}) {
        // Both palettes hold the same 256 colours, so the drawn items are told apart by palette
        // name.
        renderer.AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false, false);
        renderer.SetPaletteColourShift(name, 1.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    }

    FlashWorld f;
    f.overlay->IgnoreBarrelOffset = false;
    f.w.withFrame = false;
    // Three barrels with different offsets, so each drawn item can be matched to its barrel.
    SimEntity& e = f.Make({Mount("shoot", {{0, 10, 0}, {0, 20, 0}}, "flare"), Mount("shoot", {{0, 30, 0}}, "glare")});
    const std::vector<WeaponMount*> mounts = f.Mounts();
    // Fires in the reverse of the expected drawing order, so a list kept in order of firing would
    // fail the checks below.
    for (auto [mount, barrel] : {std::pair{mounts[1], 0}, std::pair{mounts[0], 1}, std::pair{mounts[0], 0}})
        f.Fire(*mount, barrel);

    struct Drawn {
        std::string palette;
        Int3Offset offset;
    };
    // Renders anew at each call and keeps the palette name, or an empty one if the item has no
    // palette, with the offset.
    auto drawn = [&] {
        std::vector<Drawn> all;
        for (const SpriteDrawItem& item : f.Overlay().Render(e, renderer))
            all.push_back({item.Palette() ? item.Palette()->Name() : "", item.Offset()});
        return all;
    };
    std::vector<Drawn> items = drawn();
    ASSERT_EQ(items.size(), 3u);
    const Int3Offset first = mounts[0]->BarrelWorldOffset(e, mounts[0]->Barrels()[0]);
    const Int3Offset second = mounts[0]->BarrelWorldOffset(e, mounts[0]->Barrels()[1]);
    const Int3Offset third = mounts[1]->BarrelWorldOffset(e, mounts[1]->Barrels()[0]);
    EXPECT_EQ(items[0].palette, "flare");
    EXPECT_EQ(items[0].offset, first);
    EXPECT_EQ(items[1].palette, "flare");
    EXPECT_EQ(items[1].offset, second);
    EXPECT_EQ(items[2].palette, "glare");
    EXPECT_EQ(items[2].offset, third);
    EXPECT_EQ(f.Overlay().Renderables(e, renderer).size(), 3u) << "the world pass draws the same";
    // No bounds are reported even though three flashes are showing.
    EXPECT_TRUE(f.Overlay().ScreenBounds(e, renderer).empty());

    // "shoot" has two frames and all three flashes started before the first tick, so they end
    // together.
    f.Tick(2);
    EXPECT_TRUE(drawn().empty()) << "all flashes over";
}

TEST(WeaponFlashOverlay, LoadsFromRulesTextAndNeedsASpriteBody) {
    EXPECT_FALSE(WeaponFlashOverlayConfig().IgnoreBarrelOffset);
    WeaponFlashOverlayConfig loaded;
    TypedObjectLoader::LoadFieldsFromTextNode(loaded, Veltor::Testing::RulesNode({"IgnoreBarrelOffset: true"}));
    EXPECT_TRUE(loaded.IgnoreBarrelOffset);
    // Neither a stray word nor a number passes as a truth value, and the field keeps its default
    // after the error.
    for (const char* text : {"IgnoreBarrelOffset: often", "IgnoreBarrelOffset: 1"}) {
        WeaponFlashOverlayConfig bad;
        EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(bad, Veltor::Testing::RulesNode({text})), ContentError)
            << text;
        EXPECT_FALSE(bad.IgnoreBarrelOffset) << text;
    }

    FlashWorld f;
    // Leaves out the sprite body the overlay depends on, so Make fails before there is an entity
    // to use.
    f.w.withSprites = false;
    EXPECT_THROW(f.Make({Mount("shoot", {})}), ArgumentError);
}

} // namespace WeaponFlashOverlayTests
} // namespace Veltor::Common
