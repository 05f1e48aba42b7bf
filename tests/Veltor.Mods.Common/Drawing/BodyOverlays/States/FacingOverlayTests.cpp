/*
 * Checks an overlay that loops a sequence on an entity, at an offset that turns with it, after an
 * optional intro. The fixture shares one config with its test world, so a test edits that config
 * first, calls Make to build the entity, and then drives it through the body's ticks, flags and
 * damage events. Further tests cover the editor-style preview, which is built from the config and
 * a set of inits without using the entity, and loading the config from rules text.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/FacingOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/DrawItems/DepthKeyWithOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FacingOverlayTests {

// Puts the overlay config into the world's parts on construction. The pointer is shared, so
// changes a test makes to it before Make reach the entity that is built.
struct OverlayFixture {
    OverlayFixture() { w.parts.push_back(overlay); }
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    // Valid only after Make, as unit is null until then. Showing and Damage go through here and
    // have the same need.
    FacingOverlay& Overlay() { return unit->Get<FacingOverlay>(); }
    bool Showing(const char* name) {
        return Overlay().Animation().CurrentSequence() == Overlay().Animation().GetSequence(name);
    }
    // Ticks the sprite body and not the overlay: the overlay's animation is advanced along with
    // the body that carries it.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) unit->Get<SpriteBody>().Tick(*unit);
    }
    // Sets the state on the entity before sending the event, so that code reading either one gets
    // the same answer.
    void Damage(DamageState state) {
        w.Spot(*unit).damageState = static_cast<int32_t>(state);
        DamageEvent event;
        event.NewState = state;
        Overlay().OnDamageStateChanged(*unit, event);
    }

    std::shared_ptr<FacingOverlayConfig> overlay = std::make_shared<FacingOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(FacingOverlay, TheIntroPlaysOnceThenTheLoopInTheVariantOfTheStateAtThatTime) {
    OverlayFixture f;
    f.overlay->IntroSequence = "make";
    f.overlay->Sequence = "lights";
    f.Make();
    EXPECT_TRUE(f.Showing("make"));
    // Traced with the ticks below: this one brings "make" to frame 1, the damage swaps the variant
    // and keeps frame 1, and two more ticks end the intro, three in all. The loop then starts
    // directly in its "heavy-" variant.
    f.Ticks(1);
    f.Damage(DamageState::Battered);
    EXPECT_TRUE(f.Showing("heavy-make")) << "the intro switches in place";
    EXPECT_EQ(f.Overlay().Animation().CurrentFrame(), 1);
    f.Ticks(2);
    EXPECT_TRUE(f.Showing("heavy-lights"));
    // Four more ticks would outlast a sequence that plays once, so the same sequence showing
    // afterwards means it repeats.
    f.Ticks(4);
    EXPECT_TRUE(f.Showing("heavy-lights")) << "loops";
    f.Damage(DamageState::Intact);
    EXPECT_TRUE(f.Showing("lights"));
}

TEST(FacingOverlay, SitsAtItsOffsetTurnedWithTheEntityOneDepthStepInFront) {
    OverlayFixture f;
    f.overlay->Sequence = "lights";
    f.overlay->Offset = Int3Offset(256, 0, 64);
    SimEntity& unit = f.Make();
    const ModelFrameConfig& frame = *f.w.frame;
    const OffsetAnimation& placed = f.Overlay().Placed();
    ASSERT_TRUE(placed.Offset());
    for (int32_t facing : {0, 256, 300}) {
        SCOPED_TRACE(facing);
        f.w.Facer(unit).facing = TurnAngle(facing);
        // The offset is turned by the facing rounded to one of 8 steps, so that it stays with the
        // sprite as drawn; an expected value made from the exact facing could differ.
        const IntRotation quantised = frame.QuantizeRotation(IntRotation::FromYaw(TurnAngle(facing)), 8);
        const Int3Offset expected = frame.LocalToWorld(Int3Offset(256, 0, 64).Rotate(quantised));
        EXPECT_EQ(placed.Offset()(unit.CenterPosition()), expected);
        // The position passed in already includes the offset, and the result takes the offset's Y
        // and Z back out and adds one step. If Y and Z summed to 64, this would be 1 - 64 = -63.
        EXPECT_EQ(placed.ZOffset()(unit.CenterPosition() + expected), 1 - (expected.Y + expected.Z));
    }
    // With no palette configured the overlay uses the default player palette. The check assumes
    // the overlay's animation was the last one added to the body.
    EXPECT_EQ(unit.Get<SpriteBody>().Animations().back().PaletteName, SpriteBodyConfig::DefaultPlayerPalette);
}

TEST(FacingOverlay, HiddenWhileDisabledAndFrozenWhilePausedWithoutRestarting) {
    OverlayFixture f;
    f.overlay->Sequence = "lights";
    f.overlay->Condition = std::make_shared<FlagExpression>("lit");
    // The pause condition, separate from the one that hides the overlay. With no flags granted
    // both are false, so the overlay starts hidden and running.
    f.overlay->SecondFlagExpression = std::make_shared<FlagExpression>("stopped");
    f.overlay->EvaluateDefaultConditions();
    SimEntity& unit = f.Make();
    // The reference is kept over the flag changes below because visibility is worked out anew at
    // each call.
    const OffsetAnimation& placed = f.Overlay().Placed();
    EXPECT_FALSE(placed.IsVisible());
    f.Ticks(2);
    EXPECT_EQ(f.Overlay().Animation().CurrentFrame(), 2) << "hidden, but still playing";
    unit.GrantFlag("lit");
    EXPECT_TRUE(placed.IsVisible());
    EXPECT_EQ(f.Overlay().Animation().CurrentFrame(), 2) << "shown where it was";
    unit.GrantFlag("stopped");
    // Only the pause stops the frame count: it ran to 2 while hidden, and three ticks here leave
    // it at 2.
    f.Ticks(3);
    EXPECT_EQ(f.Overlay().Animation().CurrentFrame(), 2);
}

TEST(FacingOverlay, NeedsASpriteBodyAndAModelFrameForAnOffset) {
    {
        OverlayFixture f;
        // The switches for sprites and frame take effect when the world starts, so they are set
        // before Make, and the failure comes out of Make itself.
        f.w.withSprites = false;
        EXPECT_THROW(f.Make(), ArgumentError);
    }
    {
        OverlayFixture f;
        f.overlay->Offset = Int3Offset(0, 64, 0);
        f.w.withFrame = false;
        EXPECT_THROW(f.Make(), ArgumentError);
    }
    {
        OverlayFixture f;
        f.w.withFrame = false;
        f.overlay->Sequence = "lights";
        f.Make();
        // Without an offset the function object is left empty, so callers must test it before
        // calling it.
        EXPECT_FALSE(f.Overlay().Placed().Offset()) << "no offset, no frame needed";
    }
}

// One preview setup and its expected outcome. Player marks the palette name as a prefix to which
// the owner's name is added.
struct PreviewCase {
    const char* Name;
    bool Enabled;
    bool WithFrame;
    std::string Image;
    std::string Palette;
    bool Player;
    size_t Sprites;
    // The palette names the preview asks for, in order. "glow" for the owner "Multi1" becomes
    // "glowMulti1"; a fixed palette is asked for as written, and a preview that draws nothing asks
    // for none.
    std::vector<std::string> Looked;
};

TEST(FacingOverlay, PreviewsTheLoopAtTheTurnedOffsetInItsPalette) {
    const PreviewCase cases[] = {
        {"plain", true, true, "", "", false, 1, {}},
        {"own image and player palette", true, true, "lamp", "glow", true, 1, {"glowMulti1"}},
        {"fixed palette", true, true, "", "glow", false, 1, {"glow"}},
        {"disabled", false, true, "", "", false, 0, {}},
        {"no model frame", true, false, "", "", false, 0, {}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OverlayFixture f;
        f.overlay->Image = c.Image;
        f.overlay->Sequence = c.Image.empty() ? "lights" : "glow";
        f.overlay->Palette = c.Palette;
        f.overlay->PaletteIsPlayerPalette = c.Player;
        f.overlay->AnimationFlag = true;
        // The offset is set in every case, which is why the case without a model frame yields no
        // sprite. In the world the same lack throws instead.
        f.overlay->Offset = Int3Offset(256, 0, 64);
        if (!c.Enabled) {
            f.overlay->Condition = std::make_shared<FlagExpression>("lit");
            f.overlay->EvaluateDefaultConditions();
        }
        f.w.withFrame = c.WithFrame;
        f.w.Start();
        auto kind = f.w.PreviewKind();
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>("Multi1"));
        // A health of 30 puts the preview into the damaged variant, hence "heavy-lights" below.
        inits.Add(std::make_shared<HealthInit>(30, false));
        EntityPreviewValues values(*kind, f.w.Renderer(), inits);
        std::vector<std::string> looked;
        // Records each request and returns null, which is enough here as only the names are
        // compared.
        values.SetPaletteLookup([&looked](std::string_view name) {
            looked.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        TurnAngle facing(256);
        // Captures the facing by reference, so the variable has to outlive the calls to the
        // sprite's offset and depth functions further down.
        auto facingFunction = std::make_shared<const PreviewSpriteSource::FacingFunction>([&facing] { return facing; });
        std::vector<PreviewSprite> sprites;
        for (const PreviewSprite& s : f.overlay->EnumeratePreviewSprites(values, "tank", facingFunction, nullptr))
            sprites.push_back(s);
        ASSERT_EQ(sprites.size(), c.Sprites);
        EXPECT_EQ(looked, c.Looked);
        if (sprites.empty()) continue;
        SpriteAnimation& animation = *sprites[0].Animation;
        EXPECT_EQ(animation.Image(), c.Image.empty() ? "tank" : c.Image);
        EXPECT_TRUE(animation.DrawItemFlag());
        if (c.Image.empty()) {
            EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence("heavy-lights"));
        }
        const ModelFrameConfig& frame = *f.w.frame;
        // Uses the facing as it is, without the rounding to 8 steps done for the entity in the
        // world.
        const Int3Offset turned = frame.LocalToWorld(Int3Offset(256, 0, 64).Rotate(IntRotation::FromYaw(facing)));
        EXPECT_EQ((*sprites[0].Offset)(), turned);
        // The sign is the reverse of the z offset in the world: the offset's Y and Z are added,
        // plus one step. A sum of 64 would give 65.
        EXPECT_EQ((*sprites[0].Depth)(), turned.Y + turned.Z + 1);
    }
}

TEST(FacingOverlay, LoadsFromRulesText) {
    FacingOverlayConfig config;
    // Checked before loading, since the text below overwrites the default.
    EXPECT_EQ(config.Sequence, FacingOverlayConfig::DefaultSequence);
    TypedObjectLoader::LoadFieldsFromTextNode(
        config,
        Veltor::Testing::RulesNode({"Image: lamp", "IntroSequence: make", "Sequence: glow", "Palette: effect",
                                    "Offset: 128,0,64", "PaletteIsPlayerPalette: true", "AnimationFlag: true"}));
    EXPECT_EQ(config.Image, "lamp");
    EXPECT_EQ(config.IntroSequence, "make");
    EXPECT_EQ(config.Sequence, "glow");
    EXPECT_EQ(config.Palette, "effect");
    // The three numbers are split at the commas and fill X, Y and Z in that order.
    EXPECT_EQ(config.Offset, Int3Offset(128, 0, 64));
    EXPECT_TRUE(config.PaletteIsPlayerPalette);
    EXPECT_TRUE(config.AnimationFlag);
}

} // namespace FacingOverlayTests
} // namespace Veltor::Common
