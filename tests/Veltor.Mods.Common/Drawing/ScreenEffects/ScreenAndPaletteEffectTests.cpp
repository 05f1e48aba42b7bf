/*
 * Checks effects that change the picture after or while it is drawn: the screen flash, the blend
 * between shader values, the screen tint, two palette cycles and the tinted sprite copy. Shader
 * effects are driven by ticks or a manual clock, then PrepareShader writes into a recorder whose
 * names and values are compared in order. Palette effects get a phase, modify palettes whose
 * entries equal their indices, and are judged by where the numbers end up. The sprite tint is
 * compared by list order and by the values of the added copy.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/RenderableTint.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteHighlightCycle.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotation.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransition.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ShaderValueTransitionConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Helpers/StandIns.h"
#include "TestSupport/Graphics/PlainDrawView.h"
#include "TestSupport/Graphics/StillRenderable.h"
#include "UniformRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScreenAndPaletteEffectTests {

using Testing::UniformRecorder;
using Uniforms = std::vector<std::pair<std::string, std::vector<float>>>;

TEST(ScreenFlashEffectTests, FadesFromTheStartOverTheConfiguredDuration) {
    ScreenFlashEffectConfig config;
    // The literal does not fit a positive int32_t, hence the cast, which keeps the bits. The
    // channels 0x33, 0x66 and 0xFF divided by 255 give the 0.2, 0.4 and 1.0 expected from the
    // shader below.
    config.FlashColor = static_cast<int32_t>(0xFF3366FFu);
    struct Case {
        const char* name;
        int32_t start;
        int32_t ticks;
        bool active;
        float strength;
    };
    // A start of -1 takes the configured 20 ticks, while 0 starts nothing. Strength is the
    // remaining ticks over 20, not over the started length: 40 less 20 ticks leaves 20 and gives
    // 1.0, and one tick more gives 19/20. Ticking past the end keeps it at 0.
    const std::vector<Case> cases = {
        {"configured duration", -1, 1, true, 19.0f / 20.0f},
        {"last active tick", -1, 19, true, 1.0f / 20.0f},
        {"ended", -1, 20, false, 0.0f},
        {"past the end", -1, 25, false, 0.0f},
        {"started with nothing", 0, 3, false, 0.0f},
        {"longer than the duration", 40, 20, true, 1.0f},
        {"longer, fading", 40, 21, true, 19.0f / 20.0f},
    };
    for (const Case& c : cases) {
        ScreenFlashEffect flash(config);
        flash.Start(c.start);
        Testing::AnyEntity none;
        for (int32_t i = 0; i < c.ticks; ++i) flash.Tick(*none);
        EXPECT_EQ(flash.IsActive(), c.active) << c.name;
        EXPECT_FLOAT_EQ(flash.Strength(), c.strength) << c.name;
    }

    ScreenFlashEffect flash(config);
    flash.Start(-1);
    Testing::AnyEntity none;
    flash.Tick(*none);
    UniformRecorder shader;
    flash.PrepareShader(shader);
    EXPECT_EQ(shader.set, (Uniforms{{"Blend", {0.95f}}, {"FlashColour", {0.2f, 0.4f, 1.0f}}}));
    EXPECT_EQ(flash.ShaderName(), "flash");
    EXPECT_EQ(flash.Stage(), 1);
}

TEST(ScreenFlashEffectTests, FlashesAreStartedByKey) {
    auto nuke = std::make_shared<ScreenFlashEffectConfig>();
    nuke->FlashKey = "nuke";
    auto other = std::make_shared<ScreenFlashEffectConfig>();
    // The other key only begins with "nuke". Its flash must stay at 0, so keys are compared whole
    // and not by prefix.
    other->FlashKey = "nuke2";
    Testing::RulesWorld w;
    w.worldRuleConfigs = {nuke, other};
    w.Start();
    ScreenFlashEffect::StartFlashes(w.World(), "nuke", 5);
    std::vector<int32_t> remaining;
    for (const ScreenFlashEffect& flash : w.World().WorldEntity()->All<ScreenFlashEffect>())
        remaining.push_back(flash.Remaining());
    EXPECT_EQ(remaining, (std::vector<int32_t>{5, 0}));
}

class Commands final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return replay; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return frame; }
    int32_t CatchUpTargetFrame() const override { return catchUpTarget; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    bool replay = false;
    // Compared with catchUpTarget: a target of 10 still counts as catching up at frame 10, while 9
    // does not.
    int32_t frame = 10;
    int32_t catchUpTarget = 0;
};

TEST(ShaderValueTransitionTests, BlendsOverItsWindowAndClosesItOncePassed) {
    ShaderValueTransitionConfig config; // 10 ticks: 400 ms
    ManualMillisecondClock clock(1000);
    ShaderValueTransition transition(config, clock);
    EXPECT_TRUE(transition.IsActive()); // starts at value 1

    // Opens a window from 1000 to 1400 ms, from value 1 to 3. At 1100 ms, 300 of the 400 ms are
    // left, so Blend is 0.75: it falls from 1 to 0 as the window passes.
    transition.Advance(3);
    clock.Set(1100);
    UniformRecorder shader;
    transition.PrepareShader(shader);
    EXPECT_EQ(shader.set, (Uniforms{{"From", {1.0f}}, {"To", {3.0f}}, {"Blend", {0.75f}}}));
    EXPECT_EQ(transition.EndMs(), 1400);

    // Called in the middle of the window. The new start value is the old target 3, not a value
    // blended between 1 and 3, and the new window runs from 1100 to 1500 ms.
    transition.Advance(0);
    EXPECT_EQ(transition.FromValue(), 3);
    clock.Set(1600);
    // At 1600 ms the window has passed and the target is 0, but the effect stays active until
    // PrepareShader notices this and closes the window. One last frame is therefore prepared with
    // Blend 0.
    EXPECT_TRUE(transition.IsActive());
    // The recorder adds to what it holds, so it is emptied before the next frame. Blend is the
    // last uniform written, which is why back() finds it.
    shader.set.clear();
    transition.PrepareShader(shader);
    EXPECT_EQ(shader.set.back(), (std::pair<std::string, std::vector<float>>{"Blend", {0.0f}}));
    EXPECT_EQ(transition.StartMs(), 0);
    EXPECT_EQ(transition.EndMs(), 0);
    EXPECT_FALSE(transition.IsActive());

    // A window of no length has passed at once instead of dividing by zero.
    ShaderValueTransitionConfig instant;
    instant.TransitionTicks = 0;
    ShaderValueTransition now(instant, clock);
    now.Advance(0);
    shader.set.clear();
    now.PrepareShader(shader);
    EXPECT_EQ(shader.set.back(), (std::pair<std::string, std::vector<float>>{"Blend", {0.0f}}));
    EXPECT_FALSE(now.IsActive());
}

TEST(ShaderValueTransitionTests, TheWorldStartsItUnlessCatchingUpAndAgainInAReplay) {
    auto config = std::make_shared<ShaderValueTransitionConfig>();
    config->TriggerValue = 5;
    Commands commands;
    Testing::RulesWorld w;
    // The command manager is declared before the world and handed over before Start, and its
    // fields are changed later to steer the same transition.
    w.commands = &commands;
    w.worldRuleConfigs = {config};
    w.Start();
    ShaderValueTransition& transition = w.World().WorldEntity()->Get<ShaderValueTransition>();

    commands.catchUpTarget = 10; // still catching up
    transition.WorldLoaded(w.World());
    EXPECT_EQ(transition.ToValue(), 1);
    commands.catchUpTarget = 9;
    transition.WorldLoaded(w.World());
    EXPECT_EQ(transition.ToValue(), 5);

    // Moves the target away from 5, so that the late step has something visible to restore.
    // Outside a replay it leaves the 2 alone; in a replay it sets the trigger value again.
    transition.Advance(2);
    transition.WorldLoadedLate(w.World());
    EXPECT_EQ(transition.ToValue(), 2);
    commands.replay = true;
    transition.WorldLoadedLate(w.World());
    EXPECT_EQ(transition.ToValue(), 5);
}

TEST(ScreenTintEffectTests, MultipliesEachChannelByTheAmbientValue) {
    ScreenTintEffectConfig config;
    config.TintRed = 0.5f;
    config.TintGreen = 1.0f;
    config.TintBlue = 2.0f;
    config.TintAmbient = 0.5f;
    ScreenTintEffect tint(config);
    config.TintAmbient = 4.0f; // its own copy was taken
    UniformRecorder shader;
    tint.PrepareShader(shader);
    EXPECT_TRUE(tint.IsActive());
    // 0.5, 1.0 and 2.0 times the ambient 0.5. Had the effect read the changed configuration, the
    // ambient 4.0 would have given 2, 4 and 8.
    EXPECT_EQ(shader.set, (Uniforms{{"Tint", {0.25f, 0.5f, 1.0f}}}));
}

// Palettes whose colour at index i is i.
struct Palettes {
    explicit Palettes(std::vector<std::string> names) {
        std::array<uint32_t, 256> colours{};
        for (uint32_t i = 0; i < 256; ++i) colours[i] = i;
        const FixedPalette base{std::span<const uint32_t>(colours)};
        // Each name gets an editable palette of its own, so a change to one cannot show up in
        // another.
        for (std::string& name : names) all.Add(std::move(name), std::make_shared<EditablePalette>(base));
    }
    std::vector<uint32_t> Run(const std::string& name, int32_t from, int32_t count) {
        std::vector<uint32_t> run;
        // The result of Find is dereferenced unchecked, so name must be one of those passed to the
        // constructor.
        for (int32_t i = from; i < from + count; ++i) run.push_back((*all.Find(name))->ColourAt(i));
        return run;
    }
    OrderedMap<std::string, std::shared_ptr<EditablePalette>> all;
};

TEST(PaletteRotationTests, TurnsTheRunByTheWholePhaseModuloItsLength) {
    PaletteRotationConfig config;
    struct Case {
        float phase;
        std::vector<uint32_t> run;
    };
    // The run covers indices 96 to 102. A phase of 6.9 counts as 6, so index 96 takes the colour
    // from (0 - 6) mod 7 = 1, which is 97. Phase 7 is a full turn and changes nothing, and -1
    // wraps round to the same result as 6.
    const std::vector<Case> cases = {
        {6.9f, {97, 98, 99, 100, 101, 102, 96}},
        {7.0f, {96, 97, 98, 99, 100, 101, 102}},
        {1.0f, {102, 96, 97, 98, 99, 100, 101}},
        {-1.0f, {97, 98, 99, 100, 101, 102, 96}},
    };
    for (const Case& c : cases) {
        Palettes palettes({"terrain"});
        PaletteRotation rotation(config, "any");
        rotation.SetPhase(c.phase);
        rotation.ModifyPalettes(palettes.all);
        EXPECT_EQ(palettes.Run("terrain", 96, 7), c.run) << c.phase;
        // The entries just before and just after the run must keep their colours.
        EXPECT_EQ(palettes.Run("terrain", 95, 1), std::vector<uint32_t>{95}) << c.phase;
        EXPECT_EQ(palettes.Run("terrain", 103, 1), std::vector<uint32_t>{103}) << c.phase;
    }

    Testing::AnyEntity none;
    PaletteRotation ticking(config, "any");
    // Four ticks make one whole step, so a tick adds 0.25 to the phase.
    for (int i = 0; i < 4; ++i) ticking.Tick(*none);
    EXPECT_FLOAT_EQ(ticking.Phase(), 1.0f);
}

TEST(PaletteRotationTests, FiltersPalettesByPrefixAndMapsByTileset) {
    PaletteRotationConfig config;
    config.IncludePalettes = {"terrain", "water"};
    config.ExcludePalettes = {"waterfall"};
    config.ExcludeTilesets = {"snow"};
    // Names are matched by prefix: "terrain-dark" falls under "terrain". "waterfall" also begins
    // with "water", but the exclusion wins, and "player" matches no included prefix. A turned
    // palette shows 102 at index 96 for phase 1, an untouched one 96.
    Palettes palettes({"terrain-dark", "water", "waterfall", "player"});
    PaletteRotation rotation(config, "desert");
    rotation.SetPhase(1.0f);
    rotation.ModifyPalettes(palettes.all);
    EXPECT_EQ(palettes.Run("terrain-dark", 96, 1), std::vector<uint32_t>{102});
    EXPECT_EQ(palettes.Run("water", 96, 1), std::vector<uint32_t>{102});
    EXPECT_EQ(palettes.Run("waterfall", 96, 1), std::vector<uint32_t>{96});
    EXPECT_EQ(palettes.Run("player", 96, 1), std::vector<uint32_t>{96});

    PaletteRotation snowy(config, "snow");
    EXPECT_FALSE(snowy.Enabled());
    Testing::AnyEntity none;
    // A rotation disabled by its tileset ignores ticks, so its phase does not move.
    snowy.Tick(*none);
    EXPECT_EQ(snowy.Phase(), 0.0f);
    // Once an include list is given, a tileset has to be on it: "desert" was accepted while the
    // list was unset and is now refused.
    config.IncludeTilesets = {"temperate"};
    EXPECT_FALSE(PaletteRotation(config, "desert").Enabled());
    EXPECT_TRUE(PaletteRotation(config, "temperate").Enabled());
}

TEST(PaletteRotationTests, RunsThatCannotBeRotatedAreRefusedAtLoad) {
    struct Case {
        int32_t base;
        int32_t length;
        bool valid;
    };
    const RuleSetHookOwner owner{"world"};
    const Testing::AnyRuleSet none;
    // The run has to fit the 256 entries of a palette: 249 + 7 = 256 just fits, 250 + 7 = 257 does
    // not. A length of 0 is refused as well, since the phase is taken modulo the length.
    for (const Case& c : std::vector<Case>{
             {96, 7, true}, {249, 7, true}, {250, 7, false}, {96, 0, false}, {96, -3, false}, {-1, 7, false}}) {
        PaletteRotationConfig config;
        config.RotationBase = c.base;
        config.RotationLength = c.length;
        if (c.valid)
            EXPECT_NO_THROW(config.RuleSetLoaded(*none, owner)) << c.base << " " << c.length;
        else
            EXPECT_THROW(config.RuleSetLoaded(*none, owner), ContentError) << c.base << " " << c.length;
    }
}

TEST(PaletteHighlightCycleTests, MovesFourColoursThroughTheBand) {
    Palettes palettes({"highlight", "other"});
    PaletteHighlightCycle cycle;
    // The phase counts as 14, so the four colours start at 176 + 14 = 190, fill 190 and 191, and
    // wrap round to 176 and 177. The band ends at 191; 178 and 189 keep their own values.
    cycle.SetPhase(14.5f);
    cycle.ModifyPalettes(palettes.all);
    const auto& c = PaletteHighlightCycle::Colors;
    EXPECT_EQ(palettes.Run("highlight", 190, 2), (std::vector<uint32_t>{c[0], c[1]}));
    EXPECT_EQ(palettes.Run("highlight", 176, 3), (std::vector<uint32_t>{c[2], c[3], 178}));
    EXPECT_EQ(palettes.Run("highlight", 189, 1), std::vector<uint32_t>{189});
    EXPECT_EQ(palettes.Run("other", 190, 1), std::vector<uint32_t>{190});

    Testing::AnyEntity none;
    // One tick of 0.25 would reach 256, and the phase returns to 0 there. As 256 is a multiple of
    // the 16 entries in the band, the colours move on without a jump.
    cycle.SetPhase(255.75f);
    cycle.Tick(*none);
    EXPECT_EQ(cycle.Phase(), 0.0f);
    cycle.Tick(*none);
    EXPECT_EQ(cycle.Phase(), 0.25f);
    // The palette "highlight" may be absent; the cycle then has nothing to do and must not throw.
    Palettes without({"other"});
    EXPECT_NO_THROW(cycle.ModifyPalettes(without.all));
}

// A sprite that remembers its tint, alpha and tint modes.
class TintNote final : public Veltor::Testing::StillRenderable, public TintableRenderable {
public:
    explicit TintNote(bool decoration, float alpha = 1, Float3Vector tint = {}, int32_t flags = 1)
        : decoration_(decoration), alpha_(alpha), tint_(tint), flags_(flags) {}
    float Alpha() const override { return alpha_; }
    Float3Vector Tint() const override { return tint_; }
    int32_t TintFlags() const override { return flags_; }
    // Returns a new sprite and leaves this one as it is, as WithTint does. The test can therefore
    // expect the original pointer in the result next to the changed copy.
    RenderablePtr WithAlpha(float alpha) const override {
        return std::make_shared<TintNote>(decoration_, alpha, tint_, flags_);
    }
    RenderablePtr WithTint(Float3Vector tint, int32_t flags) const override {
        return std::make_shared<TintNote>(decoration_, alpha_, tint, flags);
    }
    // Tied to the decoration flag, so that one class serves both as a sprite to be tinted and as
    // one to be passed over.
    bool IgnoresFlash() const override { return decoration_; }

private:
    bool decoration_;
    float alpha_;
    Float3Vector tint_;
    int32_t flags_;
};

TEST(RenderableTintTests, AddsATintedCopyAfterEachTintableSpriteWhileEnabled) {
    auto config = std::make_shared<RenderableTintConfig>();
    // The condition is evaluated before the tint is built from it. Without the flag "tinted" it is
    // false, so this tint starts disabled, while the one from the defaults has no condition and is
    // enabled.
    config->Condition = std::make_shared<FlagExpression>("tinted");
    config->EvaluateDefaultCondition();
    const RenderableTint fresh(config.get());
    RenderableTintConfig defaults;
    const RenderableTint byDefault(&defaults);
    // 0.502 is 128/255 rounded, hence the small tolerance.
    EXPECT_NEAR(byDefault.TintRgb().X, 0.502f, 0.0005f);
    EXPECT_EQ(byDefault.TintRgb().Y, 0.0f);
    EXPECT_EQ(byDefault.TintRgb().Z, 0.0f);
    EXPECT_NEAR(byDefault.TintAlpha(), 0.502f, 0.0005f);

    const RenderableList looks = {std::make_shared<TintNote>(false),
                                  std::make_shared<Veltor::Testing::StillRenderable>(),
                                  std::make_shared<TintNote>(true)};
    Veltor::Testing::PlainDrawView view;
    Testing::AnyEntity none;
    EXPECT_TRUE(fresh.IsDisabled()); // its flag is not held
    // A disabled tint returns the same sprites in the same order; the lists are compared by
    // pointer.
    EXPECT_EQ(fresh.ModifyRenderables(*none, view, looks), looks);

    const RenderableList tinted = byDefault.ModifyRenderables(*none, view, looks);
    // Three sprites become four: the first is followed by its tinted copy, the second cannot be
    // tinted, and the third can but is a decoration. The originals keep their order.
    ASSERT_EQ(tinted.size(), 4u);
    EXPECT_EQ(tinted[0], looks[0]);
    EXPECT_EQ(tinted[2], looks[1]);
    EXPECT_EQ(tinted[3], looks[2]);
    const auto* copy = dynamic_cast<const TintNote*>(tinted[1].get());
    ASSERT_NE(copy, nullptr);
    // The tint mode is added to the flags the sprite already had, here 1, and does not replace
    // them.
    EXPECT_EQ(copy->TintFlags(), 1 | RenderableTint::TintMode);
    EXPECT_NEAR(copy->Alpha(), 0.502f, 0.0005f);
    EXPECT_NEAR(copy->Tint().X, 0.502f, 0.0005f);
}

} // namespace ScreenAndPaletteEffectTests
} // namespace Veltor::Common
