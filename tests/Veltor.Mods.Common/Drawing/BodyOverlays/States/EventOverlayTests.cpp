/*
 * Checks overlays that react to events or to entity state: weapon fire, replays, ammunition fill,
 * terrain and damage. A test fills in a config, hands it to a small test world that builds one
 * entity from it, then calls the overlay's notice methods directly and compares visibility, frame
 * and current sequence. Configs are shared with the world by pointer and must be complete, with
 * their conditions evaluated, before the entity is made. Sequences are compared through
 * GetSequence because the animation reports the sequence itself and not its name.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/AmountFrameOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/AttackOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/DamageOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/ReplayOverlay.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequenceConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "Veltor.Mods.Common/Helpers/StandIns.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EventOverlayTests {

// Builds a mount config that can be used without loading a rule set. The table holds just "gun",
// the name the config asks for, so ResolveWeapon finds its weapon there. Only the group name
// differs between mounts.
std::shared_ptr<WeaponMountConfig> Mount(const std::string& group) {
    auto config = std::make_shared<WeaponMountConfig>();
    config->GroupName = group;
    config->WeaponName = "gun";
    RuleSet::WeaponTable table;
    table.Add("gun", std::make_shared<WeaponDefinition>());
    config->ResolveWeapon(table, nullptr);
    config->EvaluateDefaultConditions();
    return config;
}

// Holds the world and the one entity under test. Make has to run first: until then unit is null,
// and Mounts and Ticks both dereference it.
struct OverlayWorld {
    SimEntity& Make(std::vector<std::shared_ptr<ComponentConfig>> parts) {
        w.parts = std::move(parts);
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    // Returns the addresses of the entity's own mounts, not copies. The tests rely on the order
    // matching the list given to Make, so index 0 is "primary" and index 1 is "secondary".
    std::vector<WeaponMount*> Mounts() const {
        std::vector<WeaponMount*> all;
        for (WeaponMount& m : unit->All<WeaponMount>()) all.push_back(&m);
        return all;
    }
    void Ticks(int n) { w.TickSprites(*unit, n); }

    Veltor::Testing::SpriteOverlayWorld w;
    // Declared after the world, so this reference is dropped before the world itself is destroyed.
    std::shared_ptr<SimEntity> unit;
};

// Fills only the fields these tests need, the amount, the damage kinds and the new state; the rest
// of the event keeps its defaults. A negative amount stands for healing.
DamageEvent Damage(int32_t amount, DamageState state, DamageKindSet kinds = {}) {
    DamageEvent event;
    event.Damage = DamageRecord(kinds, amount);
    event.NewState = state;
    return event;
}

TEST(AttackOverlay, AnEmptyWeaponNameTakesEveryWeaponAndANamedOneOnlyItsGroup) {
    for (const char* name : {"", "secondary"}) {
        SCOPED_TRACE(name);
        OverlayWorld f;
        auto config = std::make_shared<AttackOverlayConfig>();
        config->WeaponName = name;
        config->Sequence = "shoot";
        // With this value PreparingAttack must leave the overlay idle and Attacking must start it.
        // The delay test below keeps the default instead and starts its overlay from
        // PreparingAttack.
        config->TriggerOn = 1;
        SimEntity& e = f.Make({config, Mount("primary"), Mount("secondary")});
        AttackOverlay& overlay = e.Get<AttackOverlay>();
        EXPECT_FALSE(overlay.Overlay().IsVisible());
        const BarrelPose barrel;
        overlay.PreparingAttack(e, CommandTarget(), *f.Mounts()[0], barrel);
        EXPECT_FALSE(overlay.Playing()) << "the other notice";
        overlay.Attacking(e, CommandTarget(), *f.Mounts()[0], barrel);
        // The first mount belongs to "primary", so it starts the overlay only if the config names
        // no weapon. With "secondary" the same call has to be ignored.
        EXPECT_EQ(overlay.Playing(), std::string(name).empty());
        // Three ticks are enough for "shoot" to run out, after which the overlay hides by itself.
        // This makes the next visibility check prove a fresh start and not a leftover one.
        f.Ticks(3);
        EXPECT_FALSE(overlay.Overlay().IsVisible());
        // The second mount is in the "secondary" group, so both configs must react to it.
        overlay.Attacking(e, CommandTarget(), *f.Mounts()[1], barrel);
        EXPECT_TRUE(overlay.Overlay().IsVisible());
        EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("shoot"));
    }
}

TEST(AttackOverlay, ADelayedTriggerPlaysOnTheTickTheWaitEnds) {
    OverlayWorld f;
    auto config = std::make_shared<AttackOverlayConfig>();
    config->Sequence = "shoot";
    // The wait is counted by the overlay's own Tick, which is why the test calls that directly.
    // With 2, the first tick leaves one to go and nothing plays; the second ends the wait and
    // starts the sequence in that same tick.
    config->Delay = 2;
    SimEntity& e = f.Make({config, Mount("primary")});
    AttackOverlay& overlay = e.Get<AttackOverlay>();
    overlay.PreparingAttack(e, CommandTarget(), *f.Mounts()[0], BarrelPose());
    overlay.Tick(e);
    EXPECT_FALSE(overlay.Playing());
    overlay.Tick(e);
    EXPECT_TRUE(overlay.Playing());
}

TEST(ReplayOverlay, StaysHiddenUntilItsFirstReplayAndWhileDisabled) {
    OverlayWorld f;
    auto config = std::make_shared<ReplayOverlayConfig>();
    config->Sequence = "fill";
    // True as long as nobody grants "off", so the overlay starts enabled. The default has to be
    // evaluated before the entity is made.
    config->Condition = std::make_shared<FlagExpression>("!off");
    config->EvaluateDefaultCondition();
    SimEntity& e = f.Make({config});
    ReplayOverlay& overlay = e.Get<ReplayOverlay>();
    // The sequence is in place from creation even though nothing is drawn, so being hidden can't
    // be read from the animation; visibility has to be asked for separately.
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("fill"));
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    f.Ticks(6);
    EXPECT_FALSE(overlay.Overlay().IsVisible());

    overlay.OnServicedEntity(e, e);
    EXPECT_TRUE(overlay.Overlay().IsVisible());
    // The grant returns a token, and it is this token, not the flag's name, that RevokeFlag takes.
    // Visibility follows the flag at once, with no tick between.
    const int32_t off = e.GrantFlag("off");
    EXPECT_FALSE(overlay.Overlay().IsVisible());
    e.RevokeFlag(off);
    // Lifting the flag enables the overlay again, but the six ticks let the replay finish, so it
    // ends up hidden for the other reason.
    f.Ticks(6);
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "hidden again once the replay ended";

    overlay.OnDamageStateChanged(e, Damage(10, DamageState::Battered));
    // A change of damage state updates the name at once, and the following Replay must then play
    // the "heavy-" variant and not the sequence named in the config.
    EXPECT_EQ(overlay.CurrentSequenceName(), "heavy-fill");
    overlay.Replay(e);
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("heavy-fill"));
}

TEST(AmountFrameOverlay, ShowsTheFillOfTheAmmunitionPoolWithinItsFrames) {
    struct Case {
        int32_t Capacity;
        int32_t Rounds;
        int32_t Frame;
    };
    // 10 x rounds / (capacity + 1), held within the 10 frames.
    const Case cases[] = {{9, 5, 5}, {9, 9, 9}, {9, 0, 0}, {9, 30, 9}, {-1, 3, 0}, {0, 1, 9}, {9, -4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Rounds << "/" << c.Capacity);
        OverlayWorld f;
        auto pool = std::make_shared<AmmoPoolConfig>();
        pool->RoundCapacity = c.Capacity;
        auto config = std::make_shared<AmountFrameOverlayConfig>();
        config->Sequence = "pips";
        SimEntity& e = f.Make({pool, config});
        e.Get<AmmoPool>().SetRoundsLeft(c.Rounds);
        AmountFrameOverlay& overlay = e.Get<AmountFrameOverlay>();
        // One tick brings the animation up to date with the new round count, so the computed index
        // and the frame on show can be compared.
        f.Ticks(1);
        EXPECT_EQ(overlay.FrameIndex(), c.Frame);
        EXPECT_EQ(overlay.Animation().CurrentFrame(), c.Frame);
    }
}

TEST(AmountFrameOverlay, FollowsTheDamageStateAndNeedsAnAmmunitionPool) {
    OverlayWorld f;
    auto pool = std::make_shared<AmmoPoolConfig>();
    pool->RoundCapacity = 9;
    auto config = std::make_shared<AmountFrameOverlayConfig>();
    config->Sequence = "pips";
    SimEntity& e = f.Make({pool, config});
    AmountFrameOverlay& overlay = e.Get<AmountFrameOverlay>();
    overlay.OnDamageStateChanged(e, Damage(10, DamageState::Crippled));
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("heavy-pips"));

    OverlayWorld bare;
    // The same config without a pool beside it must fail while the entity is being built, not
    // later when the fill is first read.
    EXPECT_THROW(bare.Make({config}), ArgumentError);
    EXPECT_EQ(AmountFrameOverlayConfig().Sequence, BodyOneShotSequenceConfig::DefaultSequence);
}

// Every cell of the test map is of the terrain type "Grass".
struct TerrainCase {
    // The terrain names that count as a match. As the map is all "Grass", listing "Water"
    // exercises the other branch.
    std::vector<std::string> TerrainTypes;
    const char* On;
    const char* Off;
    // The sequence expected once the world has ticked. Where the side that applies names no
    // sequence, this is still the start sequence "make".
    const char* Shown;
};

TEST(TerrainTypeOverlay, LoopsTheSequenceTheTerrainUnderItCallsForAtTheEndOfTheFrameItEntered) {
    const TerrainCase cases[] = {
        {{"Grass"}, "lights", "fill", "lights"},
        {{"Water"}, "lights", "fill", "fill"},
        {{"Grass"}, "", "", "make"},
        {{"Water"}, "lights", "", "make"},
    };
    for (const TerrainCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.TerrainTypes[0] << " " << c.On << " " << c.Off);
        OverlayWorld f;
        auto config = std::make_shared<TerrainTypeOverlayConfig>();
        config->TerrainTypes = {c.TerrainTypes.begin(), c.TerrainTypes.end()};
        config->StartSequence = "make";
        config->OnTerrainSequence = c.On;
        config->OffTerrainSequence = c.Off;
        SimEntity& e = f.Make({config});
        TerrainTypeOverlay& overlay = e.Get<TerrainTypeOverlay>();
        EXPECT_EQ(overlay.TerrainUnder(e), "Grass");
        EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("make"));
        // The terrain is looked up at the end of the frame in which the entity entered, so the
        // start sequence shows until this tick and the terrain's sequence only after it.
        f.w.World().Tick();
        EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence(c.Shown));
        // Landing looks at the terrain again; since the cell has not changed, the result must not
        // change either.
        overlay.Landed(e);
        EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence(c.Shown));
    }
}

TEST(TerrainTypeOverlay, InDecemberItDrawsOneOfItsImages) {
    struct Case {
        int32_t Month;
        std::vector<std::string> Images;
        const char* Image;
    };
    // Both conditions are needed: month 12 and a listed image. Month 11 with "lamp" and month 12
    // with no list both keep the entity's own image, "tank".
    const Case cases[] = {{12, {"lamp"}, "lamp"}, {11, {"lamp"}, "tank"}, {12, {}, "tank"}};
    // CalendarMonth hands out a reference to a month source shared by the whole process. The test
    // replaces it, so the saved one is put back after the loop; otherwise later tests would see a
    // fixed month.
    TerrainTypeOverlay::MonthSource saved = TerrainTypeOverlay::CalendarMonth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Month);
        // Set before the entity is made, so the overlay already sees the chosen month when it is
        // built.
        TerrainTypeOverlay::CalendarMonth() = [month = c.Month] { return month; };
        OverlayWorld f;
        auto config = std::make_shared<TerrainTypeOverlayConfig>();
        config->Images = c.Images;
        // The start sequence is matched to the image that should be drawn. Wrapping one side in
        // std::string makes this compare the text and not two pointers.
        config->StartSequence = c.Image == std::string("lamp") ? "glow" : "make";
        SimEntity& e = f.Make({config});
        EXPECT_EQ(e.Get<TerrainTypeOverlay>().Animation().Image(), c.Image);
    }
    TerrainTypeOverlay::CalendarMonth() = saved;
    // This reads the real clock, so only the range can be checked.
    const int32_t month = TerrainTypeOverlay::LocalCalendarMonth();
    EXPECT_TRUE(month >= 1 && month <= 12) << month;
}

TEST(TerrainTypeOverlay, PreviewsItsStartSequence) {
    OverlayWorld f;
    auto config = std::make_shared<TerrainTypeOverlayConfig>();
    config->StartSequence = "make";
    f.w.parts = {config};
    f.w.Start();
    auto kind = f.w.PreviewKind();
    EntityPreviewValues values(*kind, f.w.Renderer(), TypeIndexedSet{});
    std::vector<PreviewSprite> sprites;
    // Called with neither a facing function nor a further argument: this preview needs just the
    // values and the image name.
    for (const PreviewSprite& s : config->EnumeratePreviewSprites(values, "tank", nullptr, nullptr))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].Animation->CurrentSequence(), sprites[0].Animation->GetSequence("make"));
}

struct DamageCase {
    int32_t Amount;
    DamageState State;
    // Whether this single hit, on an idle overlay, should start the sequences.
    bool Plays;
};

TEST(DamageOverlay, PlaysItsThreeSequencesForDamageIntoItsRangeAndIgnoresHealingAndRepeats) {
    // The defaults: new states 8 to 32.
    const DamageCase cases[] = {
        {10, DamageState::Battered, true}, {10, DamageState::Crippled, true}, {10, DamageState::Wrecked, true},
        {10, DamageState::Damaged, false}, {10, DamageState::Intact, false},  {-10, DamageState::Battered, false},
        {0, DamageState::Battered, true},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Amount << " " << static_cast<int32_t>(c.State));
        OverlayWorld f;
        auto config = std::make_shared<DamageOverlayConfig>();
        config->Image = "hatch";
        config->Sequence = "open";
        config->FollowSequence = "loop";
        config->EndSequence = "close";
        SimEntity& e = f.Make({config});
        DamageOverlay& overlay = e.Get<DamageOverlay>();
        // Here Overlay returns a pointer, unlike in the overlays above, so it is checked before
        // the lines below dereference it.
        ASSERT_NE(overlay.Overlay(), nullptr);
        EXPECT_FALSE(overlay.Overlay()->IsVisible());
        overlay.OnDamaged(e, Damage(c.Amount, c.State));
        EXPECT_EQ(overlay.Playing(), c.Plays);
        if (!c.Plays) continue;
        EXPECT_TRUE(overlay.Overlay()->IsVisible());
        // The names of the sequences in the order they showed, each once.
        std::vector<std::string> seen;
        // The limit of 20 ends the loop if the overlay never stops; the check that it is no longer
        // playing then fails instead of the test hanging. The sequence is noted before each tick,
        // so the first one is caught too.
        for (int tick = 0; tick < 20 && overlay.Playing(); ++tick) {
            for (const char* name : {"open", "loop", "close"})
                if (overlay.Animation().CurrentSequence() == overlay.Animation().GetSequence(name) &&
                    (seen.empty() || seen.back() != name))
                    seen.push_back(name);
            // Damage while it plays does not start it again.
            overlay.OnDamaged(e, Damage(10, DamageState::Wrecked));
            f.Ticks(1);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"open", "loop", "close"}));
        EXPECT_FALSE(overlay.Playing());
        EXPECT_FALSE(overlay.Overlay()->IsVisible());
    }
}

TEST(DamageOverlay, ListedDamageTypesFilterAndAnOffsetNeedsAModelFrame) {
    OverlayWorld f;
    auto config = std::make_shared<DamageOverlayConfig>();
    config->Image = "hatch";
    config->Sequence = "open";
    // One shared kind is enough: "Bullet" alone is ignored, "Bullet" with "Fire" plays. The cases
    // above list no kinds in config or event and still play, so an unset filter lets damage
    // through.
    config->DamageTypes = DamageKindSet({"Fire"});
    SimEntity& e = f.Make({config});
    DamageOverlay& overlay = e.Get<DamageOverlay>();
    overlay.OnDamaged(e, Damage(10, DamageState::Battered, DamageKindSet({"Bullet"})));
    EXPECT_FALSE(overlay.Playing());
    overlay.OnDamaged(e, Damage(10, DamageState::Battered, DamageKindSet({"Bullet", "Fire"})));
    EXPECT_TRUE(overlay.Playing());

    const Testing::AnyRuleSet none;
    // Kept in a local because the hook owner below is given only the raw pointer.
    auto bare = EntityDescriptor::FromConfigs("Tank", {std::make_shared<SpriteBodyConfig>()});
    auto framed = EntityDescriptor::FromConfigs("Tank", {std::make_shared<SpriteBodyConfig>(), f.w.frame});
    DamageOverlayConfig check;
    EXPECT_NO_THROW(check.RuleSetLoaded(*none, RuleSetHookOwner{"Tank", bare.get()}));
    // The first check passed without a model frame because the offset was still at its default. A
    // height of 128 alone is enough to require one, and the error comes at rule loading, before an
    // entity exists.
    check.Offset = Int3Offset(0, 0, 128);
    EXPECT_THROW(check.RuleSetLoaded(*none, RuleSetHookOwner{"Tank", bare.get()}), ContentError);
    EXPECT_NO_THROW(check.RuleSetLoaded(*none, RuleSetHookOwner{"Tank", framed.get()}));
}

} // namespace EventOverlayTests
} // namespace Veltor::Common
