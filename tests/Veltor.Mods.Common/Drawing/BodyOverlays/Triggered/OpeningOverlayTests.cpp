/*
 * Drives an overlay on a test entity through a flag and checks which sequence, frame and draw
 * items come out. HatchWorld owns the shared config; the entity is built from it in Make, so tests
 * change the config first and then grant or revoke the flag. Sprite ticks carry the overlay from
 * its opening sequence to its loop, and revoking the flag starts the closing. The last test skips
 * the entity and enumerates preview sprites straight from the config.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Triggered/OpeningOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace OpeningOverlayTests {

// "thing" with an opening overlay of "hatch" (open 3, loop 2, close 2)
// that the flag "on" enables; a shadow of "shadow" when asked for.
struct HatchWorld {
    HatchWorld() {
        hatch->Image = "hatch";
        hatch->OpeningSequence = "open";
        hatch->IdleSequence = "loop";
        hatch->ClosingSequence = "close";
        hatch->Condition = std::make_shared<FlagExpression>("on");
        // Has to run again after a change of Condition, as the preview test does.
        hatch->EvaluateDefaultCondition();
        // The world holds the same config object, not a copy, so edits made between this
        // constructor and Make reach the entity.
        w.parts = {hatch};
    }
    // Must run before Overlay, Visible and Showing, which all go through unit.
    SimEntity& Make() {
        w.Start();
        unit = w.Unit();
        return *unit;
    }
    OpeningOverlay& Overlay() { return unit->Get<OpeningOverlay>(); }
    // The inner Overlay() is null when the config has no image, so Visible and Showing are for
    // worlds with one.
    bool Visible() { return Overlay().Overlay()->IsVisible(); }
    bool Showing(const char* sequence) {
        SpriteAnimation& a = Overlay().Overlay()->Animation();
        return a.CurrentSequence() == a.GetSequence(sequence);
    }

    std::shared_ptr<OpeningOverlayConfig> hatch = std::make_shared<OpeningOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(OpeningOverlayTests, TheOverlayOpensThenLoopsAndHidesOnceItHasClosed) {
    HatchWorld h;
    SimEntity& e = h.Make();
    EXPECT_FALSE(h.Visible()) << "hidden until first enabled";
    const int32_t token = e.GrantFlag("on");
    EXPECT_TRUE(h.Visible());
    EXPECT_TRUE(h.Showing("open"));
    // Three ticks use up the 3 frames of "open".
    h.w.TickSprites(e, 3);
    EXPECT_TRUE(h.Showing("loop"));
    // Five more ticks exceed two rounds of the 2-frame loop, so it repeats and does not end.
    h.w.TickSprites(e, 5);
    EXPECT_TRUE(h.Showing("loop"));

    e.RevokeFlag(token);
    EXPECT_TRUE(h.Overlay().Closing());
    EXPECT_TRUE(h.Visible()) << "shown while it closes";
    EXPECT_TRUE(h.Showing("close"));
    h.w.TickSprites(e, 2);
    EXPECT_FALSE(h.Overlay().Closing());
    EXPECT_FALSE(h.Visible());
}

TEST(OpeningOverlayTests, WithoutAClosingSequenceTheOpeningOnePlaysBackwards) {
    for (const char* closing : {"", "close"}) {
        SCOPED_TRACE(closing);
        HatchWorld h;
        // Set before Make, while the entity does not exist yet.
        h.hatch->ClosingSequence = closing;
        SimEntity& e = h.Make();
        const int32_t token = e.GrantFlag("on");
        // Three ticks finish "open" and the fourth falls in the loop, so the flag is revoked from
        // the idle state.
        h.w.TickSprites(e, 4);
        e.RevokeFlag(token);
        SpriteAnimation& a = h.Overlay().Overlay()->Animation();
        if (*closing != '\0') {
            EXPECT_TRUE(h.Showing("close"));
            continue;
        }
        EXPECT_TRUE(h.Showing("open"));
        EXPECT_TRUE(a.IsPlayingBackwards());
        // Taken before any tick, so the list starts with the last of the 3 frames and counts down
        // 2, 1, 0.
        std::vector<int32_t> frames{a.CurrentFrame()};
        for (int i = 0; i < 2; ++i) {
            h.w.TickSprites(e);
            frames.push_back(a.CurrentFrame());
        }
        EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 0}));
        // The third tick since the flag went: as many as "open" has frames, after which the
        // overlay hides.
        h.w.TickSprites(e);
        EXPECT_FALSE(h.Visible());
    }
}

TEST(OpeningOverlayTests, WithoutAnImageOnlyTheShadowIsDrawnAndOnlyWhileEnabled) {
    HatchWorld h;
    h.hatch->Image.clear();
    h.hatch->ShadowImage = "shadow";
    h.hatch->ShadowSequence = "idle";
    SimEntity& e = h.Make();
    EXPECT_EQ(h.Overlay().Overlay(), nullptr);
    WorldRenderer& renderer = h.w.Renderer();
    // The flag is not granted yet, so even the shadow yields neither items nor bounds.
    EXPECT_TRUE(h.Overlay().Render(e, renderer).empty());
    EXPECT_TRUE(h.Overlay().ScreenBounds(e, renderer).empty());

    e.GrantFlag("on");
    std::vector<SpriteDrawItem> items = h.Overlay().Render(e, renderer);
    ASSERT_EQ(items.size(), 1u);
    // Position stays at the entity's centre; the shift of the shadow is held apart in Offset.
    EXPECT_EQ(items[0].Position(), e.CenterPosition()) << "on flat ground";
    EXPECT_EQ(items[0].Offset(), Int3Offset(0, 128, 0));
    EXPECT_FLOAT_EQ(items[0].Alpha(), 140.0f / 255.0f) << "black at alpha 140";
    EXPECT_EQ(items[0].Tint().X, 0.0f);
    EXPECT_EQ(items[0].Tint().Y, 0.0f);
    EXPECT_EQ(items[0].Tint().Z, 0.0f);
    EXPECT_EQ(h.Overlay().ScreenBounds(e, renderer).size(), 1u);

    const int32_t before = h.Overlay().Shadow()->FrameCounter();
    // Ticked directly, with no main sprite present to drive the shadow.
    h.Overlay().Tick(e);
    EXPECT_NE(h.Overlay().Shadow()->FrameCounter(), before) << "the shadow loops on its own";
}

TEST(OpeningOverlayTests, ThePreviewOpensAtTheOffsetInTheNamedPalette) {
    HatchWorld h;
    // Without a condition the overlay counts as enabled, so the preview shows it with no flags
    // given.
    h.hatch->Condition = nullptr;
    h.hatch->EvaluateDefaultCondition();
    h.hatch->Palette = "hatches";
    h.w.Start();
    auto kind = EntityDescriptor::FromConfigs("Thing", {h.w.sprites, h.hatch});
    std::vector<std::string> looked;
    EntityPreviewValues values(*kind, h.w.Renderer(), TypeIndexedSet{});
    // Records the names asked for and returns no palette, which is enough because nothing is
    // rendered here.
    values.SetPaletteLookup([&looked](std::string_view name) {
        looked.emplace_back(name);
        return std::shared_ptr<PaletteReference>();
    });
    // Reads the config anew at each call, so the edits further down take effect without building
    // new preview values.
    auto sprites = [&](const std::string& image) {
        std::vector<PreviewSprite> all;
        for (const PreviewSprite& s : h.hatch->EnumeratePreviewSprites(values, image, values.MakeFacingFunction(), {}))
            all.push_back(s);
        return all;
    };
    std::vector<PreviewSprite> shown = sprites("hatch");
    ASSERT_EQ(shown.size(), 1u);
    SpriteAnimation& a = *shown[0].Animation;
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("open"));
    for (int i = 0; i < 3; ++i) a.Tick();
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("loop"));
    EXPECT_EQ((*shown[0].Offset)(), Int3Offset(0, 0, 384));
    // One more than the 384 of the offset above.
    EXPECT_EQ((*shown[0].Depth)(), 385);
    // Checked before the further calls of sprites, which share this list and could add to it.
    EXPECT_EQ(looked, (std::vector<std::string>{"hatches"}));

    EXPECT_TRUE(sprites("").empty()) << "nothing without an image";
    h.hatch->OpeningSequence.clear();
    shown = sprites("hatch");
    ASSERT_EQ(shown.size(), 1u) << "straight to the loop";
    EXPECT_EQ(shown[0].Animation->CurrentSequence(), shown[0].Animation->GetSequence("loop"));
    // The opening sequence is already empty, so this leaves neither; the old name is kept to be
    // put back.
    const std::string idle = std::exchange(h.hatch->IdleSequence, std::string());
    EXPECT_TRUE(sprites("hatch").empty()) << "nothing without a sequence";
    // Restored so that the condition alone can explain the empty result below.
    h.hatch->IdleSequence = idle;
    h.hatch->Condition = std::make_shared<FlagExpression>("on");
    h.hatch->EvaluateDefaultCondition();
    EXPECT_TRUE(sprites("hatch").empty()) << "nothing while disabled with no flags";
}

} // namespace OpeningOverlayTests
} // namespace Veltor::Common
