/*
 * Checks the component that picks which sequence a unit's sprite shows: a random standing one, a
 * moving one, an idle one after a random delay, or an attack one. PickerFixture makes a unit with
 * switchable movement and posture components; tests edit its configuration, call Make(), flip
 * those switches and drive the ticks themselves. Ticks() runs the picker and then the sprite body,
 * IdleTicks() sends just the idle notice, and neither steps the world. The outcome is read from
 * State() and, for the drawn sequence, through Showing().
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/RandomAnimationPicker.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/SequenceVariantSource.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/MovingStateSource.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace Veltor::Common {
namespace RandomAnimationPickerTests {

class TestMover final : public Object, public MovingStateSource {
public:
    static const TypeInfo& StaticType() {
        // The description names the interface, so the component can be found as a
        // MovingStateSource and not just by its own type; the static reference is set up once, on
        // the first call.
        static const TypeInfo& info = TypeInfo::Describe<TestMover>("PickerTestMover").Interface<MovingStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsMovingNow() const noexcept override { return moving; }
    bool moving = false;
};

// While `active` is set, the picker puts `prefix` in front of the sequence names, so "move"
// becomes "crouched-move".
class TestPosture final : public Object, public SequenceVariantSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestPosture>("PickerTestPosture").Interface<SequenceVariantSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsVariantActive() const override { return active; }
    const std::string& SequencePrefix() const override { return prefix; }
    bool active = false;
    std::string prefix = "crouched-";
};

using PickerState = RandomAnimationPicker::PickerState;

// Changes to `picker` belong before Make(); Picker(), Mover(), Posture(), Showing() and the tick
// helpers use `unit`, which is null until Make() has run.
struct PickerFixture {
    PickerFixture() {
        // "missing" is a name the image lacks. It can never be chosen, so the random pick always
        // ends on "stand1" and tests can expect that name.
        picker->StandSequences = {"stand1", "missing"};
        picker->IdleSequences = {"yawn"};
        w.parts = {picker, std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<TestMover>()),
                   std::make_shared<Veltor::Testing::FactoryConfig>(Veltor::Testing::Makes<TestPosture>())};
    }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    RandomAnimationPicker& Picker() { return unit->Get<RandomAnimationPicker>(); }
    TestMover& Mover() { return unit->Get<TestMover>(); }
    TestPosture& Posture() { return unit->Get<TestPosture>(); }
    bool Showing(const char* name) {
        return Picker().Animation().CurrentSequence() == Picker().Animation().GetSequence(name);
    }
    // The picker's decisions, then the drawn animation's step.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Picker().Tick(*unit);
            unit->Get<SpriteBody>().Tick(*unit);
        }
    }
    void IdleTicks(int n) {
        // Counts the idle delay down without Tick(), so no other picker decision or sprite step
        // comes between.
        for (int i = 0; i < n; ++i) Picker().IdleTick(*unit);
    }

    std::shared_ptr<RandomAnimationPickerConfig> picker = std::make_shared<RandomAnimationPickerConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    // Declared last and so destroyed first: this reference to the unit goes before the world does.
    std::shared_ptr<SimEntity> unit;
};

TEST(RandomAnimationPicker, StandsInAStandingSequenceTheImageHas) {
    PickerFixture f;
    f.picker->StandSequences = {"missing", "stand1", "stand2"};
    f.Make();
    std::set<std::string> seen;
    // If both names are equally likely, 40 draws miss one of them with a chance of about 2 in
    // 2^40, so the set of names seen is reliable.
    for (int i = 0; i < 40; ++i) {
        f.Picker().PlayRandom(*f.unit);
        EXPECT_EQ(f.Picker().State(), PickerState::Standing);
        const auto& sequence = f.Picker().Animation().CurrentSequence();
        ASSERT_NE(sequence, nullptr);
        seen.insert(std::string(sequence->Name()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"stand1", "stand2"}));
    EXPECT_TRUE(f.Picker().Placed().IsVisible());
}

TEST(RandomAnimationPicker, HiddenWhileTheImageHasNoneOfItsStandingSequences) {
    PickerFixture f;
    f.picker->StandSequences = {"missing"};
    SimEntity& unit = f.Make();
    EXPECT_EQ(f.Picker().Animation().CurrentSequence(), nullptr);
    EXPECT_FALSE(f.Picker().Placed().IsVisible());
    SpriteBody& sprites = unit.Get<SpriteBody>();
    size_t drawn = 0;
    for (IntRect r : sprites.ScreenBounds(unit, f.w.Renderer())) (void)r, ++drawn;
    for (const SpriteDrawItem& item : sprites.Render(unit, f.w.Renderer())) (void)item, ++drawn;
    EXPECT_EQ(drawn, 0u);
    f.Mover().moving = true;
    f.Ticks(1);
    EXPECT_TRUE(f.Picker().Placed().IsVisible()) << "moving, it has a sequence to show";
}

TEST(RandomAnimationPicker, TheIdleSequenceStartsAfterTheDrawnDelayAndAnOrderEndsIt) {
    PickerFixture f;
    f.Make();
    // The first idle tick draws the sequence and the delay but does not count down. With a delay
    // of 30, ticks 2 to 30 leave one to go and tick 31 starts the sequence. The upper limit of 110
    // is itself never drawn.
    f.IdleTicks(1);
    ASSERT_EQ(f.Picker().State(), PickerState::WaitingToIdle);
    EXPECT_EQ(f.Picker().IdleSequence(), "yawn");
    const int32_t delay = f.Picker().IdleCountdown();
    EXPECT_GE(delay, 30);
    EXPECT_LT(delay, 110);
    f.IdleTicks(delay - 1);
    EXPECT_EQ(f.Picker().State(), PickerState::WaitingToIdle);
    EXPECT_TRUE(f.Showing("stand1"));
    f.IdleTicks(1);
    EXPECT_EQ(f.Picker().State(), PickerState::PlayingIdle) << "on idle tick " << delay + 1;
    EXPECT_TRUE(f.Showing("yawn"));
    // These run the sprite body as well, which plays the sequence to its end and so brings the
    // picker back to standing.
    f.Ticks(3);
    EXPECT_EQ(f.Picker().State(), PickerState::Standing) << "stands again once the sequence ends";
    EXPECT_TRUE(f.Showing("stand1"));

    // Waiting again; an unfinished action brings the unit back to standing.
    f.IdleTicks(1);
    ASSERT_EQ(f.Picker().State(), PickerState::WaitingToIdle);
    // Ticks() steps the picker and the body but not the unit's actions, so the wait is still
    // unfinished when the picker looks.
    f.unit->QueueAction(false, std::make_shared<WaitTicksAction>(10, true));
    f.Ticks(1);
    EXPECT_EQ(f.Picker().State(), PickerState::Standing);
}

TEST(RandomAnimationPicker, NoIdleWithoutIdleSequencesOrWhileThePrefixIsActive) {
    for (bool prefixed : {false, true}) {
        SCOPED_TRACE(prefixed);
        PickerFixture f;
        if (!prefixed) f.picker->IdleSequences.clear();
        f.Make();
        f.Posture().active = prefixed;
        // The longest delay is 109, so an idle sequence would start by tick 110; 200 ticks leave
        // room for any draw.
        f.IdleTicks(200);
        EXPECT_EQ(f.Picker().State(), PickerState::Standing);
        EXPECT_FALSE(f.Showing("yawn"));
    }
}

TEST(RandomAnimationPicker, LoopsTheMovingSequenceWhileMovingAndAPrefixChangeTakesOverAtOnce) {
    PickerFixture f;
    f.Make();
    f.Mover().moving = true;
    f.Ticks(1);
    EXPECT_EQ(f.Picker().State(), PickerState::Moving);
    EXPECT_TRUE(f.Showing("move"));
    // The state stays Moving here, so the picker has to notice the prefix itself and cannot wait
    // for a state change.
    f.Posture().active = true;
    f.Ticks(1);
    EXPECT_TRUE(f.Showing("crouched-move")) << "the prefix change is seen while moving";
    f.Mover().moving = false;
    f.Ticks(1);
    EXPECT_EQ(f.Picker().State(), PickerState::Standing);
    EXPECT_TRUE(f.Showing("crouched-stand1"));
    f.Posture().active = false;
    f.Ticks(1);
    EXPECT_TRUE(f.Showing("stand1"));
}

// Playing a sequence the image lacks would fail the tick.
TEST(RandomAnimationPicker, AMovingOrIdleSequenceTheImageLacksLeavesTheStandingOneRunning) {
    PickerFixture f;
    // The image has neither "crawl" nor "sneeze". The state still changes to Moving, but the
    // animation keeps the sequence it had.
    f.picker->MoveSequence = "crawl";
    f.picker->IdleSequences = {"sneeze"};
    f.Make();
    f.Mover().moving = true;
    EXPECT_NO_THROW(f.Ticks(2));
    EXPECT_EQ(f.Picker().State(), PickerState::Moving);
    EXPECT_TRUE(f.Showing("stand1"));
    f.Mover().moving = false;
    f.Ticks(1);
    EXPECT_EQ(f.Picker().State(), PickerState::Standing);
    f.IdleTicks(1);
    const int32_t delay = f.Picker().IdleCountdown();
    // One idle tick has drawn the delay, so `delay` more reach the start. The missing sequence
    // counts as finished in that same tick, so PlayingIdle is not seen afterwards.
    EXPECT_NO_THROW(f.IdleTicks(delay));
    EXPECT_EQ(f.Picker().State(), PickerState::Standing) << "the idle play ended at once";
    EXPECT_TRUE(f.Showing("stand1"));
}

TEST(RandomAnimationPicker, AttacksWithTheSequenceOfTheWeaponAndBarrel) {
    struct Case {
        const char* Name;
        std::string Weapon;
        int Barrel; // -1: a barrel the mount does not have, -2: none
        std::string Default;
        const char* Shown;
        PickerState State;
    };
    // "rifle" has a sequence list indexed by barrel, and an unknown or absent barrel falls back to
    // its first entry. "cannon" has no list and uses the default sequence; when there is none, or
    // the image lacks it, the unit keeps standing.
    const Case cases[] = {
        {"second barrel", "rifle", 1, "", "shoot-right", PickerState::Attacking},
        {"first barrel", "rifle", 0, "", "shoot-left", PickerState::Attacking},
        {"unlisted barrel", "rifle", -1, "", "shoot-left", PickerState::Attacking},
        {"no barrel", "rifle", -2, "", "shoot-left", PickerState::Attacking},
        {"other weapon", "cannon", 1, "shoot", "shoot", PickerState::Attacking},
        {"nothing to play", "cannon", 1, "", "stand1", PickerState::Standing},
        {"missing on the image", "cannon", 1, "reload", "stand1", PickerState::Standing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PickerFixture f;
        f.picker->AttackSequencesByWeapon.Set("rifle", {"shoot-left", "shoot-right"});
        f.picker->DefaultAttackSequence = c.Default;
        SimEntity& unit = f.Make();
        WeaponMountConfig mountConfig;
        mountConfig.WeaponName = c.Weapon;
        mountConfig.Definition = std::make_shared<const WeaponDefinition>();
        mountConfig.BarrelOffsets = {Int3Offset(512, 64, 0), Int3Offset(512, -64, 0)};
        WeaponMount mount(unit, mountConfig);
        // This pose differs from both poses of the mount, so no lookup can match it to a barrel.
        const BarrelPose stray{Int3Offset(0, 0, 99), TurnAngle()};
        const BarrelPose* barrel = c.Barrel == -2 ? nullptr : c.Barrel == -1 ? &stray : &mount.Barrels()[c.Barrel];
        f.Picker().PlayAttack(unit, mount, barrel);
        EXPECT_TRUE(f.Showing(c.Shown));
        EXPECT_EQ(f.Picker().State(), c.State);
    }
}

TEST(RandomAnimationPicker, TheAttackNoticePlaysAtTheEndOfTheFrameThenStandsAgain) {
    PickerFixture f;
    f.picker->DefaultAttackSequence = "shoot";
    SimEntity& unit = f.Make();
    WeaponMountConfig mountConfig;
    mountConfig.WeaponName = "rifle";
    mountConfig.Definition = std::make_shared<const WeaponDefinition>();
    WeaponMount mount(unit, mountConfig);
    // The notice puts the attack off to the end of the frame, which World().Tick() reaches below.
    // No barrel offsets are configured, so Barrels()[0] relies on the mount having one barrel
    // regardless.
    f.Picker().Attacking(unit, CommandTarget(), mount, mount.Barrels()[0]);
    EXPECT_TRUE(f.Showing("stand1")) << "not before the frame ends";
    f.w.World().Tick();
    EXPECT_TRUE(f.Showing("shoot"));
    f.Ticks(2);
    EXPECT_EQ(f.Picker().State(), PickerState::Standing);
    EXPECT_TRUE(f.Showing("stand1"));
}

TEST(RandomAnimationPicker, RefusesAnIdleDelayRangeBelowItsMinimumAndNeedsASpriteBody) {
    RandomAnimationPickerConfig config;
    // Equal limits are allowed; a maximum of 9 under a minimum of 10 is refused.
    config.IdleDelayMin = 10;
    config.IdleDelayMax = 10;
    EXPECT_NO_THROW(config.CheckIdleDelays());
    config.IdleDelayMax = 9;
    EXPECT_THROW(config.CheckIdleDelays(), ContentError);

    // The sprite body is left out before Make(), and making the unit then throws.
    PickerFixture f;
    f.w.withSprites = false;
    EXPECT_THROW(f.Make(), ArgumentError);
}

TEST(RandomAnimationPicker, PreviewsTheFirstStandingSequenceInItsPalette) {
    struct Case {
        const char* Name;
        bool Enabled;
        std::vector<std::string> Stand;
        std::string Palette;
        bool Player;
        size_t Sprites;
        std::vector<std::string> Looked;
    };
    // For a player palette the owner's name is appended, "team" and "Multi1" giving "teamMulti1";
    // the other rows must look nothing up.
    const Case cases[] = {
        {"player palette", true, {"stand1", "stand2"}, "team", true, 1, {"teamMulti1"}},
        {"the preview's palette", true, {"stand2"}, "", false, 1, {}},
        {"no standing sequence", true, {}, "", false, 0, {}},
        {"disabled", false, {"stand1"}, "", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PickerFixture f;
        f.picker->StandSequences = c.Stand;
        f.picker->Palette = c.Palette;
        f.picker->PaletteIsPlayerPalette = c.Player;
        if (!c.Enabled) {
            // Nothing grants "ready", so the default state of the condition is disabled and no
            // sprite is expected.
            f.picker->Condition = std::make_shared<FlagExpression>("ready");
            f.picker->EvaluateDefaultCondition();
        }
        f.w.Start();
        auto kind = f.w.PreviewKind();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>("Multi1"));
        EntityPreviewValues values(*kind, f.w.Renderer(), inits);
        std::vector<std::string> looked;
        values.SetPaletteLookup([&looked](std::string_view name) {
            // The name is copied into the list, since a string view need not outlive the call.
            looked.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        std::vector<PreviewSprite> sprites;
        for (const PreviewSprite& s :
             f.picker->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), nullptr))
            sprites.push_back(s);
        ASSERT_EQ(sprites.size(), c.Sprites);
        EXPECT_EQ(looked, c.Looked);
        if (sprites.empty()) continue;
        EXPECT_EQ(sprites[0].Animation->CurrentSequence(), sprites[0].Animation->GetSequence(c.Stand.front()));
        // These compare the shared functions themselves, not the values they return.
        EXPECT_EQ(sprites[0].Offset, PreviewSprite::ZeroOffset());
        EXPECT_EQ(sprites[0].Depth, PreviewSprite::ZeroDepth());
    }
}

TEST(RandomAnimationPicker, LoadsFromRulesText) {
    RandomAnimationPickerConfig config;
    EXPECT_EQ(config.StandSequences, (std::vector<std::string>{"stand"}));
    EXPECT_EQ(config.IdleDelayMin, 30);
    EXPECT_EQ(config.IdleDelayMax, 110);
    // Both delays are given: a maximum of 9 alone would fall under the default minimum of 30,
    // which CheckIdleDelays() refuses. The tab makes the rifle entry a child of
    // AttackSequencesByWeapon, and commas split the lists.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"MoveSequence: run", "DefaultAttackSequence: shoot",
                                            "AttackSequencesByWeapon:", "\trifle: shoot-left, shoot-right",
                                            "IdleSequences: yawn, stretch", "StandSequences: stand1", "Palette: team",
                                            "IdleDelayMin: 5", "IdleDelayMax: 9", "PaletteIsPlayerPalette: true"}));
    EXPECT_EQ(config.MoveSequence, "run");
    EXPECT_EQ(config.DefaultAttackSequence, "shoot");
    ASSERT_NE(config.AttackSequencesByWeapon.Find("rifle"), nullptr);
    EXPECT_EQ(*config.AttackSequencesByWeapon.Find("rifle"), (std::vector<std::string>{"shoot-left", "shoot-right"}));
    EXPECT_EQ(config.IdleSequences, (std::vector<std::string>{"yawn", "stretch"}));
    EXPECT_EQ(config.StandSequences, (std::vector<std::string>{"stand1"}));
    EXPECT_EQ(config.Palette, "team");
    EXPECT_EQ(config.IdleDelayMin, 5);
    EXPECT_EQ(config.IdleDelayMax, 9);
    EXPECT_TRUE(config.PaletteIsPlayerPalette);
}

} // namespace RandomAnimationPickerTests
} // namespace Veltor::Common
