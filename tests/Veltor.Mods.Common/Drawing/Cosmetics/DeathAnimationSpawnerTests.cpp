/*
 * Checks the sprite that a killed entity leaves behind: its sequence, place, image, depth offset
 * and palette. Kill hands the spawner a damage event directly, and the sprite is added only when
 * the world ticks, which Shown does before it lists the new sequences. The body and spawner
 * configs are shared with the live components, so a test can set them before the world is built or
 * change them between kills. BeforeReplaced is the second way in: it shows the alternate sequence
 * and ends the effect of later kills.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DeathAnimationSpawner.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "TrailEffectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DeathAnimationSpawnerTests {

using TrailEffectTesting::TrailEffectWorld;

struct DeathTest : ::testing::Test {
    DeathTest() {
        body->Image = "fx";
        death->DeathSequence = "die";
        death->DeathPalette = "dead";
        death->DeathPalettePrefixFlag = false;
        death->Condition = std::make_shared<FlagExpression>("!quiet");
        death->EvaluateDefaultCondition();
    }
    TrailEffectWorld& World() {
        // Built on first use, so settings a test makes before its first call are in place when the
        // factories create the components.
        if (!world)
            world = std::make_unique<TrailEffectWorld>(
                std::vector<TrailEffectWorld::Factory>{[this](EntityInitContext& c) { return body->Create(c); },
                                                       [this](EntityInitContext& c) { return death->Create(c); }});
        return *world;
    }
    DeathAnimationSpawner& Spawner() { return World().Mover().Get<DeathAnimationSpawner>(); }
    void Kill(const std::vector<std::string>& kinds) {
        DamageEvent event;
        // The amount is the same for each kill; only the kinds vary.
        event.Damage = DamageRecord(DamageKindSet(kinds), 100);
        Spawner().OnKilled(World().Mover(), event);
    }
    // The sequences of the sprites the frame's end added.
    std::vector<std::string> Shown() {
        World().shown.World().Tick();
        std::vector<std::string> sequences;
        for (const PositionedSpriteEffect* effect : World().Fresh()) sequences.push_back(effect->Sequence());
        return sequences;
    }

    std::shared_ptr<SpriteBodyConfig> body = std::make_shared<SpriteBodyConfig>();
    std::shared_ptr<DeathAnimationSpawnerConfig> death = std::make_shared<DeathAnimationSpawnerConfig>();
    // Declared after the configs, so it is destroyed before them.
    std::unique_ptr<TrailEffectWorld> world;
};

TEST_F(DeathTest, TheKillingBlowsKindsChooseTheSequence) {
    // "Ice" is added before "Fire", and this order decides: a blow of {"Fire", "Ice"} finds "Ice"
    // first and shows "die" plus "-ice".
    death->SuffixesByDamageType.Add("Ice", {"-ice"});
    death->SuffixesByDamageType.Add("Fire", {"-fire"});
    struct Case {
        const char* What;
        std::vector<std::string> Kinds;
        bool Suffixed;
        std::optional<std::string> Untyped;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"untyped, no untyped sequence", {}, true, std::nullopt, {}},
        {"untyped, with one: unsuffixed", {}, true, "gone", {"gone"}},
        {"the first listed kind the blow has", {"Fire", "Ice"}, true, std::nullopt, {"die-ice"}},
        {"no listed kind", {"Acid"}, true, std::nullopt, {}},
        {"suffixes off", {"Acid"}, false, std::nullopt, {"die"}},
    };
    for (const Case& c : cases) {
        // The first Kill builds the world, so later rows change the config under a live spawner,
        // which must read it at each kill. One entity serves all rows, because a kill does not
        // mark the spawner as done.
        death->SuffixByDamageType = c.Suffixed;
        death->UntypedDeathSequence = c.Untyped;
        Kill(c.Kinds);
        EXPECT_EQ(Shown(), c.Expected) << c.What;
    }
}

TEST_F(DeathTest, TheSpriteAppearsAtTheFrameEndWhereTheEntityWasKilled) {
    // With suffixes off the blow's kind does not matter, so "Fire" needs no entry in the suffix
    // table.
    death->SuffixByDamageType = false;
    death->ZOffset = -7;
    death->DeathPalettePrefixFlag = true;
    World().Spot().at = Int3Position(3000, 3100, 0);
    Kill({"Fire"});
    EXPECT_TRUE(World().Fresh().empty()) << "nothing before the frame's end";
    // The entity moves between the kill and the frame's end, so the sprite shows the first place
    // only if the position was taken at the kill.
    World().Spot().at = Int3Position(9000, 9000, 0);
    World().shown.World().Tick();
    ASSERT_EQ(World().Fresh().size(), 1u);
    const PositionedSpriteEffect& sprite = *World().Fresh()[0];
    EXPECT_EQ(sprite.Position(), Int3Position(3000, 3100, 0));
    EXPECT_EQ(sprite.Animation().Image(), "fx") << "the body's image";
    EXPECT_EQ(sprite.ZOffset(), -7);
    EXPECT_EQ(sprite.Palette(), "dead") << "no owner completes the player palette";
}

TEST_F(DeathTest, AfterTheAlternateEventNoKillShowsAnythingAndItIgnoresTheCondition) {
    death->SuffixByDamageType = false;
    death->AlternateSequence = "gone";
    death->AlternatePalette = "alt";
    // The flag makes "!quiet" false, which disables the spawner for the rest of the test.
    World().Mover().GrantFlag("quiet");
    ASSERT_TRUE(Spawner().IsDisabled());
    Kill({"Fire"});
    EXPECT_TRUE(Shown().empty()) << "disabled";
    Spawner().BeforeReplaced(World().Mover());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"gone"})) << "a disabled spawner still shows the alternate";
    EXPECT_TRUE(Spawner().Done());

    // The live spawner sees the cleared sequence, so a second event adds no sprite.
    death->AlternateSequence.reset();
    Spawner().BeforeReplaced(World().Mover());
    EXPECT_TRUE(Shown().empty()) << "no alternate sequence";
    Kill({"Fire"});
    EXPECT_TRUE(Shown().empty()) << "done: kills show nothing";
}

} // namespace DeathAnimationSpawnerTests
} // namespace Veltor::Common
