// The highlight of an entity: isometric brackets over its raised screen
// outline, box brackets around its render rectangles, in the asked colour.

#include "Veltor.Mods.Common/Drawing/Decorations/HighlightDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/HighlightDecorationConfig.h"

#include "Veltor.Game/Simulation/Components/ScreenBoundsSource.h"
#include "Veltor.Game/Simulation/WorldProjection.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/BoxBracketsItem.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"

#include "../../DrawItems/RecordingColourDrawer.h"
#include "../../Helpers/RulesWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace HighlightDecorationTests {

constexpr ArgbColor Red{0xFFFF0000u};

// A world unit is 48 x 24 pixels.
class TileProjection final : public WorldProjection {
public:
    // Z counts against Y, so a raised point moves up the screen: (2, 3, 1) lands on pixel (96,
    // 48), two rows of 24 down instead of three. The product is formed in integers and only then
    // cast.
    Float2Vector ScreenPosition(Int3Position p) const override {
        return {static_cast<float>(p.X * 48), static_cast<float>((p.Y - p.Z) * 24)};
    }
    // Uses the same formula as ScreenPosition, and the two have to stay in step: otherwise the
    // outlines would depend on which of them the drawing code asks for.
    Int2Pair ScreenPixelPosition(Int3Position p) const override { return {p.X * 48, (p.Y - p.Z) * 24}; }
};

// Screen render rectangles the test sets.
class Extent final : public Object, public ScreenBoundsSource {
public:
    // Inside the initialiser the parameter hides the member of the same name, so the move empties
    // the parameter into the member.
    explicit Extent(std::vector<IntRect> rects) : rects(std::move(rects)) {}
    Polygon ScreenInteractionPolygon(const SimEntity&, const WorldProjection&) const override { return {}; }
    std::vector<IntRect> ScreenRenderRects(const SimEntity&, const WorldProjection&) const override { return rects; }
    static const TypeInfo& StaticType() {
        // The local static describes the type once, on the first call, and lists
        // ScreenBoundsSource as an interface it offers.
        static const TypeInfo& info = TypeInfo::Describe<Extent>("HighlightTestExtent").Interface<ScreenBoundsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<IntRect> rects;
};

// On a diamond map: "tower" with a raised outline, "flat tower" whose
// primary outline lies flat, "crate" with two render rectangles (one of
// them empty) and "ghost" with none.
struct HighlightDecorationTest : ::testing::Test {
    // Map rules, bounds and descriptors are set before Start, and the view is filled after it,
    // because it takes the map from the started world.
    HighlightDecorationTest() {
        w.shapeRules = "Type: Diamond\n";
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        auto raised = std::make_shared<ScreenRectDecorationConfig>();
        raised->OutlineBox = std::vector<int32_t>{2, 1};
        // Copies the raised config, so the flat one keeps the 2 by 1 box and differs only in its
        // two heights. With RaiseHeight at zero, the outline to expect is the secondary one,
        // raised by 12.
        auto flat = std::make_shared<ScreenRectDecorationConfig>(*raised);
        flat->RaiseHeight = 0;
        flat->AltRaiseHeight = 12;
        auto highlight = std::make_shared<HighlightDecorationConfig>();
        auto at = std::make_shared<Testing::MadeBy>(
            [] { return std::make_unique<Testing::Spot>(Int3Position(4096, 2048, 0)); });
        auto rects = std::make_shared<Testing::MadeBy>([] {
            // The first rectangle spans x 10 to 40 and y 20 to 60, the last x 30 to 50 and y 50 to
            // 70; together they give {10, 20, 40, 50}. Counting the empty one in would stretch
            // that to {0, 0, 50, 70}.
            return std::make_unique<Extent>(std::vector<IntRect>{{10, 20, 30, 40}, {0, 0, 0, 0}, {30, 50, 20, 20}});
        });
        auto none = std::make_shared<Testing::MadeBy>([] { return std::make_unique<Extent>(std::vector<IntRect>{}); });
        w.AddDescriptor("tower", {at, raised, highlight});
        w.AddDescriptor("flat tower", {at, flat, highlight});
        w.AddDescriptor("crate", {at, rects, highlight});
        w.AddDescriptor("ghost", {at, none, highlight});
        w.Start();
        view = {48, 24, 1, &projection, w.World().Map()};
    }
    RenderableList Of(const SimEntity& entity) {
        return entity.Get<HighlightDecoration>().Highlight(entity, view, Red);
    }
    // Returns only what the item draws on the screen drawer; calls made on the world drawer are
    // dropped. The cast is to a reference, so an item that is no OverlayDrawItem throws instead of
    // comparing as an empty list.
    std::vector<Testing::DrawCall> Drawn(const Renderable& item) {
        Testing::RecordingColourDrawer world;
        Testing::RecordingColourDrawer screen;
        dynamic_cast<const OverlayDrawItem&>(item).Draw(drawView, world, screen);
        return screen.calls;
    }

    // The view keeps the address of this member, and so do copies of the view.
    TileProjection projection;
    OutlineView view;
    Veltor::Testing::PlainDrawView drawView;
    Testing::RulesWorld w;
};

TEST_F(HighlightDecorationTest, AnOutlinedEntityGetsTheBracketsOfItsRaisedOutline) {
    for (const char* name : {"tower", "flat tower"}) {
        SCOPED_TRACE(name);
        SimEntity* entity = w.Described(name, w.viewer);
        const ScreenRectDecoration& outline = entity->Get<ScreenRectDecoration>();
        // The expected points come from the entity's own ScreenRectDecoration, so the test checks
        // which outline is chosen and that it is passed on unchanged, not how the outline is
        // computed.
        const Polygon expected = std::string(name) == "tower" ? outline.PrimaryOutline(*entity, view)
                                                              : outline.SecondaryOutline(*entity, view);
        const RenderableList items = Of(*entity);
        ASSERT_EQ(items.size(), 1u);
        auto brackets = std::dynamic_pointer_cast<const IsometricBracketsItem>(items[0]);
        ASSERT_NE(brackets, nullptr);
        EXPECT_EQ(brackets->Outline(), *expected.Vertices());
        // The count is checked on its own because both sides of the comparison above come from the
        // same outline code and could agree on a wrong number of points.
        EXPECT_EQ(brackets->Outline().size(), 6u);
        EXPECT_EQ(brackets->Colour(), Red);
        EXPECT_EQ(brackets->Position(), entity->CenterPosition());
    }
}

TEST_F(HighlightDecorationTest, AnyOtherEntityGetsBoxBracketsAroundItsRenderRectangles) {
    SimEntity* crate = w.Described("crate", w.viewer);
    const RenderableList items = Of(*crate);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(std::dynamic_pointer_cast<const BoxBracketsItem>(items[0]), nullptr);
    // The empty rectangle does not pull the union to the origin.
    EXPECT_EQ(Drawn(*items[0]), Drawn(BoxBracketsItem(crate->CenterPosition(), {10, 20, 40, 50}, Red)));

    EXPECT_TRUE(Of(*w.Described("ghost", w.viewer)).empty()) << "no extent on the screen";
    TypeIndexedSet none;
    // The first argument keeps the entity out of the world. Its descriptor is that of the crate,
    // which does have rectangles, so the empty result is due to the missing place in the world
    // alone.
    auto outside = w.World().CreateEntity(false, "crate", none);
    EXPECT_TRUE(Of(*outside).empty()) << "not in the world";

    OutlineView blind = view;
    // Only the copy loses its projection. Extent never reads the projection it is handed, so the
    // error has to arise before its rectangles come into play.
    blind.Projection = nullptr;
    EXPECT_THROW(crate->Get<HighlightDecoration>().Highlight(*crate, blind, Red), NullReferenceError);
}

} // namespace HighlightDecorationTests
} // namespace Veltor::Common
