/*
 * Checks how a decoration hangs its anchors, selection brackets and bars on the isometric outline
 * of an entity. A scene builds one tower with a known outline, health and value bar, and a simple
 * projection gives its centre in whole pixels, so expected points are written as offsets from that
 * centre. Anchor points and bounds are computed from an outline view, either the scene's own or
 * one taken from a renderer. Bounds and draw items come as sequences that are walked to get
 * results, and the drawn bars are compared as recorded draw calls.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredDecoration.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBarsItem.h"
#include "Veltor.Mods.Common/DrawItems/IsometricBracketsItem.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredBoundsSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/AnchoredItemSequence.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

#include "../../DrawItems/RecordingColourDrawer.h"
#include "../../Helpers/RulesWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace AnchoredDecorationTests {

using Testing::DrawCall;

// A world unit is 48 x 24 pixels.
class TileProjection final : public WorldProjection {
public:
    // Height moves a point up the screen, so Z is taken from Y: (1, 3, 1) lands at (48, 48). Both
    // methods use the same formula and must stay in step.
    Float2Vector ScreenPosition(Int3Position p) const override {
        return {static_cast<float>(p.X * 48), static_cast<float>((p.Y - p.Z) * 24)};
    }
    Int2Pair ScreenPixelPosition(Int3Position p) const override { return {p.X * 48, (p.Y - p.Z) * 24}; }
};

// A half-full bar in gold.
class HalfBar final : public Object, public ProgressDisplay {
public:
    float ProgressFraction() const override { return 0.5f; }
    ArgbColor ProgressColour() const override { return ArgbColor(0xFFFFD700u); }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HalfBar>("AnchoredDecorationTestBar").Interface<ProgressDisplay>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// What the bars of the tower should read.
class Reading final : public BarsSubject {
public:
    bool InWorld() const override { return true; }
    bool IsDead() const override { return false; }
    Int3Position CenterPosition() const override { return centre; }
    std::optional<HealthReading> Health() const override { return health; }
    // Has to match the fraction and colour of HalfBar, because the bars drawn over this reading
    // are compared with those of the real tower.
    std::vector<ValueBar> ValueBars() const override { return {{0.5f, ArgbColor(0xFFFFD700u), false}}; }

    Int3Position centre;
    // Filled in by the test. Health() wraps it in an optional that always has a value, so this
    // subject cannot stand for an entity without health.
    HealthReading health;
};

std::shared_ptr<HealthConfig> HitPoints(int32_t points) {
    auto health = std::make_shared<HealthConfig>();
    health->HitPoints = points;
    return health;
}

// A tower on a diamond map with a 2 x 1 outline box raised by 24 pixels,
// its anchored decoration listed first, 60 of 100 hit points and a
// half-full value bar. Through the tile projection its centre lies at `c`.
struct AnchoredScene {
    // The default of -1 gives the outline raised by 24 pixels, with six corners; 0 gives a flat
    // diamond.
    explicit AnchoredScene(int32_t altRaise = -1) {
        w.shapeRules = "Type: Diamond\nTileSize: 48,24\n";
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        outline->OutlineBox = std::vector<int32_t>{2, 1};
        outline->AltRaiseHeight = altRaise;
        // The decoration stands ahead of the outline it needs, so the scene also relies on the
        // tower being built whatever the order of this list.
        w.AddDescriptor("tower", {std::make_shared<AnchoredDecorationConfig>(), std::make_shared<Testing::MadeBy>([] {
                                      return std::make_unique<Testing::Spot>(Int3Position(4096, 2048, 0));
                                  }),
                                  outline, HitPoints(100),
                                  std::make_shared<Testing::MadeBy>([] { return std::make_unique<HalfBar>(); })});
        w.Start();
        unit = w.Described("tower", w.viewer);
        // Both the real and the displayed hit points are set, because the reading that the bars
        // are compared with has 60 for each.
        unit->Get<Health>().SetHitPoints(60);
        unit->Get<Health>().SetDisplayedHitPoints(60);
        // The view keeps a pointer to this scene's own projection, so a copy of the view is good
        // only while the scene lives.
        view = {48, 24, 1, &projection, w.World().Map()};
        c = projection.ScreenPixelPosition(unit->CenterPosition());
    }
    const AnchoredDecoration& Decoration() const { return unit->Get<AnchoredDecoration>(); }
    // Writes the position straight into the tower's spot. One unit along X shifts the outline by
    // 48 pixels.
    void MoveBy(Int3Offset by) {
        Testing::Spot& spot = unit->Get<Testing::Spot>();
        spot.at = spot.at + by;
    }

    TileProjection projection;
    OutlineView view;
    Testing::RulesWorld w;
    std::shared_ptr<ScreenRectDecorationConfig> outline = std::make_shared<ScreenRectDecorationConfig>();
    SimEntity* unit = nullptr;
    Int2Pair c;
};

// Walks the sequence once from its beginning and copies each item, with references stripped from
// the element type, so the results stay valid while the sequence moves on.
template <class Sequence>
auto All(Sequence& sequence) {
    std::vector<std::remove_cvref_t<decltype(sequence.Current())>> out;
    for (const auto& item : sequence) out.push_back(item);
    return out;
}

// Only the calls made on the screen drawer are returned; what an item sends to the world drawer is
// not compared.
std::vector<DrawCall> Drawn(const OverlayDrawItem& item) {
    Veltor::Testing::PlainDrawView view;
    Testing::RecordingColourDrawer world, screen;
    item.Draw(view, world, screen);
    return screen.calls;
}

TEST(AnchoredDecorationTests, TheAnchorsArePointsOfTheRaisedOutline) {
    AnchoredScene scene;
    const AnchoredDecoration& decoration = scene.Decoration();
    const Int2Pair c = scene.c;
    // The outline: top c - (0, 36), upper left c - (48, 24), lower left
    // c - (48, 0), bottom c + (0, 12), lower right c + (48, 0), upper right
    // c + (48, -24); its rectangle spans x c - 48 .. c + 48, y c - 36 .. c + 12.
    struct Case {
        std::string_view anchor;
        Int2Pair point;
    };
    // Top lies midway between the two upper side corners, at y c - 24, not at the outline's
    // highest point, c - 36. Names are case-sensitive, and one that matches no anchor gives the
    // centre of the rectangle: (-36 + 12) / 2 is -12.
    const std::vector<Case> cases = {
        {AnchoredDecoration::TopLeft, c + Int2Pair(-48, -24)},
        {AnchoredDecoration::TopRight, c + Int2Pair(48, -24)},
        {AnchoredDecoration::BottomLeft, c + Int2Pair(-48, 0)},
        {AnchoredDecoration::BottomRight, c + Int2Pair(48, 0)},
        {AnchoredDecoration::Top, c + Int2Pair(0, -24)},
        {"", c + Int2Pair(0, -12)},
        {"topleft", c + Int2Pair(0, -12)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(decoration.AnchorPoint(*scene.unit, scene.view, k.anchor), k.point) << k.anchor;
}

TEST(AnchoredDecorationTests, HalvesTruncateTowardZero) {
    AnchoredScene scene;
    // Tiles 3 x 24 pixels at 2 units: the box's half width 6 / 4 truncates
    // to 1 and its full width 6 / 2 is 3, so with c = (-48, 72) the left
    // corners' x is -49 and the right ones' -46.
    scene.unit->Get<Testing::Spot>().at = Int3Position(-1, 3, 0);
    // The unit sits at a negative x because truncating and rounding down differ only below zero.
    OutlineView narrow = scene.view;
    narrow.TileWidth = 3;
    narrow.TileScale = 2;
    const AnchoredDecoration& decoration = scene.Decoration();
    const Int2Pair top = decoration.AnchorPoint(*scene.unit, narrow, AnchoredDecoration::Top);
    // (-49 + -46) / 2 is -47 truncated, not -48.
    EXPECT_EQ(top, Int2Pair(-47, 72 - 24));
    // The half height is 24 / 4 = 6 and the raise is still 24, so the rectangle starts 30 above
    // the centre and is 24 + 6 + 6 = 36 high.
    const IntRect rect = decoration.Bounds(*scene.unit, narrow).BoundingRect();
    EXPECT_EQ(rect, IntRect(-49, 72 - 30, 3, 36));
    // The centre adds half the width, 3 / 2 = 1, to the left edge and gives x -48, while Top
    // averages the two corners and gives -47. The two calculations are not interchangeable.
    EXPECT_EQ(decoration.AnchorPoint(*scene.unit, narrow, "centre"), Int2Pair(-49 + 1, 72 - 30 + 18));
}

TEST(AnchoredDecorationTests, AFlatOutlineHasNoCornersAndAnchorsAtItsCentre) {
    AnchoredScene scene(0);
    // With no upper and lower corner pairs to tell apart, each anchor name falls back to the
    // centre of the rectangle, which for a flat diamond is the entity's own centre.
    const AnchoredDecoration& decoration = scene.Decoration();
    // The flat diamond spans x c - 48 .. c + 48, y c - 12 .. c + 12.
    for (std::string_view anchor :
         {AnchoredDecoration::TopLeft, AnchoredDecoration::TopRight, AnchoredDecoration::BottomLeft,
          AnchoredDecoration::BottomRight, AnchoredDecoration::Top, std::string_view("middle")})
        EXPECT_EQ(decoration.AnchorPoint(*scene.unit, scene.view, anchor), scene.c) << anchor;
}

TEST(AnchoredDecorationTests, TheSelectionBoxIsTheOutlinesBracketsInTheColour) {
    AnchoredScene scene;
    const AnchoredDecoration& decoration = scene.Decoration();
    std::vector<RenderablePtr> items;
    for (const RenderablePtr& item : decoration.SelectionBox(*scene.unit, scene.view, ArgbColor(0xFF00FF00u)))
        items.push_back(item);
    // The indexing below needs this to stop the test when the count is wrong.
    ASSERT_EQ(items.size(), 1u);
    const auto* brackets = dynamic_cast<const IsometricBracketsItem*>(items[0].get());
    ASSERT_NE(brackets, nullptr);
    EXPECT_EQ(brackets->Colour(), ArgbColor(0xFF00FF00u));
    EXPECT_EQ(brackets->Outline(), *decoration.Bounds(*scene.unit, scene.view).Vertices());
    EXPECT_EQ(brackets->Position(), scene.unit->CenterPosition());
}

// A right-hand corner negates x and a bottom one negates y, so a positive offset leads into the
// box. Top keeps only the vertical part, and a name that is no anchor ignores the offset.
TEST(AnchoredDecorationTests, OffsetsMoveInwardFromTheCorner) {
    struct Case {
        std::string_view anchor;
        Int2Pair offset;
    };
    const std::vector<Case> cases = {
        {AnchoredDecoration::TopLeft, {3, 4}},     {AnchoredDecoration::TopRight, {-3, 4}},
        {AnchoredDecoration::BottomLeft, {3, -4}}, {AnchoredDecoration::BottomRight, {-3, -4}},
        {AnchoredDecoration::Top, {0, 4}},         {"Centre", {0, 0}},
    };
    for (const Case& k : cases) EXPECT_EQ(AnchoredDecoration::AnchorOffset(k.anchor, {3, 4}), k.offset) << k.anchor;
}

TEST(AnchoredDecorationTests, ThePositionIsTheAnchorInTheViewMovedByItsOffset) {
    AnchoredScene scene;
    scene.w.kept.clear();
    Veltor::Testing::FakeRenderTarget target;
    ViewSizeDefaults viewportSettings;
    GraphicsSettings graphics;
    SimEntity* unit = scene.unit;
    // From here the test holds the unit through its own pointer, because the scene has only a raw
    // one and the next line hands the world over to the renderer.
    std::shared_ptr<SimEntity> keep = unit->shared_from_this();
    WorldRenderer renderer(std::move(scene.w.owned), target, viewportSettings, graphics);
    renderer.Viewport().SetCentre({100, 50});
    const AnchoredDecoration& decoration = unit->Get<AnchoredDecoration>();
    // This view is taken from the renderer, not from the scene, so that both overloads of
    // AnchorPoint work from the same measurements.
    const OutlineView view = OutlineView::Of(renderer);
    for (std::string_view anchor : {AnchoredDecoration::TopLeft, AnchoredDecoration::BottomRight,
                                    AnchoredDecoration::Top, std::string_view("any")}) {
        const Int2Pair point = decoration.AnchorPoint(*unit, view, anchor);
        EXPECT_EQ(decoration.AnchorPoint(*unit, renderer, anchor), point) << anchor;
        // The offset is added after the viewport has converted the anchor, so it counts in screen
        // pixels and is not scaled with the view.
        EXPECT_EQ(decoration.Position(*unit, renderer, anchor, {3, 4}),
                  renderer.Viewport().WorldToScreenScaled(point) + AnchoredDecoration::AnchorOffset(anchor, {3, 4}))
            << anchor;
    }
    // Locals are destroyed in reverse order, so without this reset the renderer and the world it
    // owns would go first while the unit was still held here.
    keep.reset();
}

TEST(AnchoredDecorationTests, TheBoundsSequenceMeasuresAtEachPass) {
    AnchoredScene scene;
    const AnchoredDecoration& decoration = scene.Decoration();
    const IntRect at(scene.c.X - 48, scene.c.Y - 36, 96, 48);
    // Making the sequence measures nothing. The first move comes before the first pass and so
    // already shows in it, 48 pixels to the right; the second pass shows both moves, 96 pixels.
    std::unique_ptr<AnchoredBoundsSequence> bounds = decoration.BoundsSequence(*scene.unit, scene.view);
    scene.MoveBy({1, 0, 0}); // not measured yet
    EXPECT_EQ(All(*bounds), std::vector<IntRect>{IntRect(at.X + 48, at.Y, 96, 48)});
    scene.MoveBy({1, 0, 0});
    EXPECT_EQ(All(*bounds), std::vector<IntRect>{IntRect(at.X + 96, at.Y, 96, 48)}) << "a second pass starts afresh";
    // A new pass starts by iterating again, as above; an explicit reset is refused.
    EXPECT_THROW(bounds->Reset(), NotSupportedError);
    Generator<RenderablePtr> none = AnchoredDecoration::NoItems();
    EXPECT_TRUE(none.begin() == none.end());
}

TEST(AnchoredDecorationTests, TheDrawItemIsTheOutlinesBarsOverTheEntity) {
    AnchoredScene scene;
    const AnchoredDecoration& decoration = scene.Decoration();
    const Health& health = scene.unit->Get<Health>();
    Reading reading;
    reading.centre = scene.unit->CenterPosition();
    // The damage state is taken from the real component, so the expected bars use the same state
    // as the tower's.
    reading.health = {false, 60, 60, 100, health.DamageState()};
    const std::vector<Int2Pair> outline = *decoration.Bounds(*scene.unit, scene.view).Vertices();
    ASSERT_EQ(outline.size(), 6u);

    struct Case {
        bool showHealth, showValueBars;
    };
    for (const Case& k : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        std::unique_ptr<AnchoredItemSequence> items =
            decoration.DrawItems(*scene.unit, scene.view, k.showHealth, k.showValueBars);
        const std::vector<RenderablePtr> got = All(*items);
        const std::string what = std::to_string(k.showHealth) + std::to_string(k.showValueBars);
        // With both kinds of bar turned off the sequence yields no item at all, not an item that
        // draws nothing.
        if (!k.showHealth && !k.showValueBars) {
            EXPECT_TRUE(got.empty()) << what;
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << what;
        const auto* bars = dynamic_cast<const IsometricBarsItem*>(got[0].get());
        ASSERT_NE(bars, nullptr) << what;
        EXPECT_EQ(bars->ShowHealth(), k.showHealth) << what;
        EXPECT_EQ(bars->ShowValueBars(), k.showValueBars) << what;
        EXPECT_EQ(bars->Position(), reading.centre) << what;
        // The expected item is built by hand from the fixed reading and the measured outline, so
        // equal draw calls show that the decoration passed on the right subject, outline and
        // flags.
        const IsometricBarsItem expected(reading, outline, k.showHealth, k.showValueBars);
        EXPECT_EQ(Drawn(*bars), Drawn(expected)) << what;
        // Guards the comparison above, which would also hold if both items drew nothing.
        EXPECT_FALSE(Drawn(*bars).empty()) << what;
    }

    // The bars follow the entity after they are made: a dead one shows none.
    std::unique_ptr<AnchoredItemSequence> items = decoration.DrawItems(*scene.unit, scene.view, true, true);
    const std::vector<RenderablePtr> got = All(*items);
    ASSERT_EQ(got.size(), 1u);
    // The item was made while the tower was alive and is not made again, so it must look up the
    // health when it draws.
    scene.unit->Get<Health>().SetHitPoints(0);
    EXPECT_TRUE(Drawn(dynamic_cast<const IsometricBarsItem&>(*got[0])).empty());
}

// The world starts without complaint although the kind has no outline; the error is raised only
// when an entity of that kind is made.
TEST(AnchoredDecorationTests, AnEntityWithoutAnOutlineCannotBeBuilt) {
    Testing::RulesWorld w;
    w.shapeRules = "Type: Diamond\n";
    w.AddDescriptor("tower", {std::make_shared<AnchoredDecorationConfig>()});
    w.Start();
    EXPECT_THROW(w.Described("tower", w.viewer), ContentError);
}

} // namespace AnchoredDecorationTests
} // namespace Veltor::Common
