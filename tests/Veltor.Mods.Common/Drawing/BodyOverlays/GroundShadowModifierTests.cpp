/*
 * Checks a modifier that draws a unit's shadow by copying its sprites onto the ground and by
 * adding moved copies of its screen rectangles. The fixture places a unit at a chosen height over
 * flat ground and hands the modifier a fixed list of renderables. Height is what links the checks:
 * it decides how far the copies drop, how their depth is corrected and how far the rectangles
 * shift. Configuration changes have to come before Make, while flags are granted on the finished
 * unit.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/GroundShadowModifier.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"

#include "SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace GroundShadowModifierTests {

// The tint flags start at 1 so that a test can see the shadow add its own flag to those of the
// source instead of replacing them.
RenderablePtr Sprite(Int3Position at, int32_t zOffset, bool marked) {
    auto frame = std::make_shared<SpriteFrame>(
        SpriteFrame::CreateDefaultOffset(Sheet::CreateSquare(4, 64), Int2Pair::Zero, {10, 6}, 0, 1));
    return SpriteDrawItemRenderable::Make(SpriteDrawItem(frame, at, Int3Offset(3, 4, 0), zOffset, std::nullopt, 1.0f,
                                                         1.0f, Float3Vector(1, 1, 1), 1, marked));
}

// The cast is unchecked, so pass only sprite renderables; the line in Input is not one.
const SpriteDrawItem& Item(const RenderablePtr& r) { return static_cast<const SpriteDrawItemRenderable&>(*r).Item(); }

// A unit of the shown world with the modifier, at a height the test sets
// (the map is flat at 0); its renderables: a sprite, a decoration and a
// line.
struct ShadowFixture {
    ShadowFixture() { w.parts.push_back(config); }
    SimEntity& Make(int32_t height) {
        w.Start();
        unit = w.Unit();
        // Set after creation, since the spot starts at height 0. With the ground at 0, the height
        // is also the distance the shadow has to drop.
        w.Spot(*unit).at = Int3Position(1536, 1536, height);
        return *unit;
    }
    GroundShadowModifier& Get() { return unit->Get<GroundShadowModifier>(); }
    // Only the first entry should gain a shadow: the second is marked as a decoration and the
    // third is no sprite. Their depths of 7 and 2 reveal which sprite was copied.
    RenderableList Input() {
        const Int3Position at = unit->CenterPosition();
        return {Sprite(at, 7, false), Sprite(at, 2, true),
                std::make_shared<PolylineRenderable>(std::vector<Int3Position>{at, at + Int3Offset(64, 0, 0)},
                                                     ArgbColor(0xFFFFFFFFu), 1, 0)};
    }

    std::shared_ptr<GroundShadowModifierConfig> config = [] {
        auto c = std::make_shared<GroundShadowModifierConfig>();
        // Alpha, red, green and blue all differ, so a swapped channel would fail the colour
        // checks.
        c->ShadowColour = ArgbColor(0x80336699u);
        c->ShadowOffset = Int3Offset(0, 128, 0);
        return c;
    }();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> unit;
};

TEST(GroundShadowModifier, CopiesEachModifiableRenderableOntoTheGroundBelowItsSource) {
    for (int32_t height : {0, 700}) {
        SCOPED_TRACE(height);
        ShadowFixture f;
        SimEntity& unit = f.Make(height);
        const RenderableList input = f.Input();
        const RenderableList out = f.Get().ModifyRenderables(unit, f.w.Renderer(), input);
        ASSERT_EQ(out.size(), 4u) << "one copy, before every renderable";
        // The originals must come through as the same objects and in their order, one place later
        // because of the shadow in front.
        for (size_t i = 0; i < input.size(); ++i) EXPECT_EQ(out[i + 1], input[i]);
        const SpriteDrawItem& shadow = Item(out[0]);
        EXPECT_EQ(shadow.Position(), unit.CenterPosition() + Int3Offset(0, 128, -height)) << "on the terrain";
        EXPECT_EQ(shadow.Offset(), Int3Offset(3, 4, 0));
        // The drop is made up for in depth: at height 700 the result is 7 + 700 - 5 = 702, at
        // height 0 it is 2.
        EXPECT_EQ(shadow.ZOffset(), 7 + height - 5);
        EXPECT_TRUE(shadow.Marked()) << "a decoration";
        EXPECT_EQ(shadow.TintFlags(), 1 | GroundShadowModifier::TintMode);
        EXPECT_FLOAT_EQ(shadow.Alpha(), 0x80 / 255.0f);
        EXPECT_FLOAT_EQ(shadow.Tint().X, 0x33 / 255.0f);
        EXPECT_FLOAT_EQ(shadow.Tint().Y, 0x66 / 255.0f);
        EXPECT_FLOAT_EQ(shadow.Tint().Z, 0x99 / 255.0f);
    }
}

TEST(GroundShadowModifier, ExtendsTheBoundsByTheMovedRectanglesAndPassesThroughWhileDisabled) {
    ShadowFixture f;
    // The flag is not granted at first, so the modifier starts disabled and must return both
    // inputs unchanged.
    f.config->Condition = std::make_shared<FlagExpression>("shadowed");
    f.config->EvaluateDefaultCondition();
    SimEntity& unit = f.Make(300);
    const std::vector<IntRect> bounds{IntRect(10, 20, 30, 40), IntRect(-5, 0, 2, 2)};
    EXPECT_EQ(f.Get().ModifyScreenBounds(unit, f.w.Renderer(), bounds), bounds);
    const RenderableList input = f.Input();
    EXPECT_EQ(f.Get().ModifyRenderables(unit, f.w.Renderer(), input), input);

    unit.GrantFlag("shadowed");
    const Int2Pair shift = f.w.Renderer().ScreenPixelVector(Int3Offset(0, 128, -300));
    const std::vector<IntRect> grown = f.Get().ModifyScreenBounds(unit, f.w.Renderer(), bounds);
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(grown[0], bounds[0]);
    EXPECT_EQ(grown[1], bounds[1]);
    // Only the corner moves; the size of 30 by 40 stays.
    EXPECT_EQ(grown[2], IntRect(10 + shift.X, 20 + shift.Y, 30, 40));
    EXPECT_EQ(grown[3], IntRect(-5 + shift.X, shift.Y, 2, 2));
    // With a shift of zero the moved rectangles would equal their sources and the checks above
    // would prove nothing.
    EXPECT_NE(shift, Int2Pair::Zero);
}

TEST(GroundShadowModifier, LoadsFromRulesTextOverItsDefaults) {
    const GroundShadowModifierConfig defaults;
    EXPECT_EQ(defaults.ShadowColour.Argb, 0x8C000000u);
    EXPECT_EQ(defaults.ZOffset, -5);
    GroundShadowModifierConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Veltor::Testing::RulesNode({"ShadowColour: 00000040", "ShadowOffset: 0,64,0", "ZOffset: -9"}));
    // The text gives alpha last and the stored value has it first, so 00000040 becomes 0x40000000.
    EXPECT_EQ(config.ShadowColour.Argb, 0x40000000u);
    EXPECT_EQ(config.ShadowOffset, Int3Offset(0, 64, 0));
    EXPECT_EQ(config.ZOffset, -9);
}

} // namespace GroundShadowModifierTests
} // namespace Veltor::Common
