/*
 * Tests a control that shows an entity type as a still picture. SetPreview takes the type and
 * measures its sprites, Prepare places them within the control's bounds, and Tick moves their
 * animation on if the control is set to animate. The tests compare the measured size with the
 * rectangle that the prepared sprites really cover, and follow the sprite of one item to see
 * whether the animation runs.
 */
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/UI/Previews/EntityStillPreviewControl.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace Veltor::Common {
namespace EntityStillPreviewControlTests {

struct StillFixture {
    StillFixture() { world.body->Sequence = "idle"; }
    // The shown world keeps no palettes: the sprites draw in their own colours.
    void Use(EntityStillPreviewControl& preview) {
        preview.PaletteLookup = [](std::string_view) { return std::shared_ptr<PaletteReference>(); };
    }
    // The descriptor is kept in the fixture, so the reference stays good until the next call
    // replaces it or the fixture ends.
    const EntityDescriptor& Tank() {
        kind = EntityDescriptor::FromConfigs("Tank", {world.sprites, world.body});
        return *kind;
    }
    // The screen rectangle the prepared sprites cover at their scale.
    static IntRect Covered(const EntityStillPreviewControl& preview) {
        // Starts without a value so that the first sprite alone opens the union; a rectangle at
        // the origin could stretch it to 0,0.
        std::optional<IntRect> all;
        for (const RenderablePtr& item : preview.PreparedItems()) {
            // The cast is unchecked and relies on the control preparing nothing but screen sprites
            // here.
            const auto& placed = static_cast<const ScreenSpriteRenderable&>(*item);
            const Float3Vector size = placed.Sprite()->Size() * placed.Scale();
            const IntRect r(placed.ViewPosition().X, placed.ViewPosition().Y, static_cast<int32_t>(size.X),
                            static_cast<int32_t>(size.Y));
            all = all ? IntRect::Union(*all, r) : r;
        }
        return all.value_or(IntRect::Empty);
    }
    Veltor::Testing::SpriteBodyWorld world;
    std::shared_ptr<const EntityDescriptor> kind;
};

TEST(EntityStillPreviewControlTest, ATypeWithoutPreviewSpritesHasNoSizeAndDrawsNothing) {
    StillFixture f;
    EntityStillPreviewControl preview(f.world.shown.Renderer());
    // An empty config list gives a type with nothing to preview, so the palette lookup is not
    // needed in this test.
    const std::shared_ptr<const EntityDescriptor> bare = EntityDescriptor::FromConfigs("Rock", {});
    preview.SetPreview(*bare, TypeIndexedSet{});
    EXPECT_EQ(preview.PreviewSize, Int2Pair(0, 0));
    preview.DrawPassA();
    EXPECT_TRUE(preview.PreparedItems().empty());
}

TEST(EntityStillPreviewControlTest, ThePictureIsMeasuredOnceAndCentredInTheControl) {
    StillFixture f;
    auto preview = std::make_shared<EntityStillPreviewControl>(f.world.shown.Renderer());
    f.Use(*preview);
    preview->SetPreview(f.Tank(), TypeIndexedSet{});
    ASSERT_GT(preview->PreviewSize.X, 0);
    ASSERT_GT(preview->PreviewSize.Y, 0);
    // Set after SetPreview, since the size comes from the sprites and the bounds matter only to
    // the placing in Prepare.
    preview->Bounds = IntRect(100, 60, 50, 40);
    preview->Prepare();
    ASSERT_FALSE(preview->PreparedItems().empty());
    // Bounds of 50 x 40 at 100,60 have their centre at 100 + 25 = 125 and 60 + 20 = 80.
    const IntRect covered = f.Covered(*preview);
    EXPECT_EQ(Int2Pair(covered.Width, covered.Height), preview->PreviewSize);
    // Halves truncate: the picture's centre is within a pixel of the control's.
    EXPECT_NEAR(covered.X + covered.Width / 2, 125, 1);
    EXPECT_NEAR(covered.Y + covered.Height / 2, 80, 1);

    // A copy draws the same sprites, but measures only on its own SetPreview.
    auto copy = std::static_pointer_cast<EntityStillPreviewControl>(preview->Clone());
    EXPECT_EQ(copy->PreviewOffset, Int2Pair(0, 0));
    copy->Prepare();
    EXPECT_EQ(copy->PreparedItems().size(), preview->PreparedItems().size());
}

TEST(EntityStillPreviewControlTest, OnlyAnAnimatedPreviewPlaysOn) {
    StillFixture f;
    EntityStillPreviewControl preview(f.world.shown.Renderer());
    f.Use(preview);
    preview.SetPreview(f.Tank(), TypeIndexedSet{});
    preview.Bounds = IntRect(0, 0, 40, 40);
    preview.Prepare();
    // Reads the prepared list anew at each call, because Prepare has to run after a Tick before a
    // new frame can be seen there.
    auto frameOf = [&preview] {
        return std::static_pointer_cast<const ScreenSpriteRenderable>(preview.PreparedItems().back())->Sprite();
    };
    const auto still = frameOf();
    for (int i = 0; i < 8; ++i) preview.Tick();
    preview.Prepare();
    EXPECT_EQ(frameOf(), still);
    preview.Animate = true;
    bool moved = false;
    // Stops at the first change: an animation that loops could be back at the starting frame after
    // all eight ticks.
    for (int i = 0; i < 8 && !moved; ++i) {
        preview.Tick();
        preview.Prepare();
        moved = frameOf() != still;
    }
    EXPECT_TRUE(moved);
}

} // namespace EntityStillPreviewControlTests
} // namespace Veltor::Common
