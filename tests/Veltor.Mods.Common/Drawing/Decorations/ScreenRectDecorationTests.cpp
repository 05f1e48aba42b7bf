/*
 * Checks the outline drawn around an entity: the polygon it computes and the rules its
 * configuration must meet. OutlineScene builds a diamond-grid world with one unit, and
 * TileProjection turns world positions into pixels by plain multiplication, so expected polygons
 * can be written as offsets from the projected centre. Points are compared in order, starting at
 * the top and going on to the left, the bottom and the right, with extra points when the outline
 * is raised. The last two tests do without the scene and look at the checks alone, first on bare
 * configurations and then while an entity is made.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecoration.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "../../Helpers/RulesWorld.h"
#include "../../Helpers/StandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace ScreenRectDecorationTests {

using Box = std::optional<std::vector<int32_t>>;
using Points = std::vector<Int2Pair>;

// Tiles of 48 x 24 pixels at one world unit each: a world unit is 48 x 24
// pixels.
class TileProjection final : public WorldProjection {
public:
    // Height is taken off Y before scaling, so a higher point lands further up the screen: (1, 3,
    // 2) gives x = 1 * 48 = 48 and y = (3 - 2) * 24 = 24. Both methods use the same formula and
    // must stay in step.
    Float2Vector ScreenPosition(Int3Position p) const override {
        return {static_cast<float>(p.X * 48), static_cast<float>((p.Y - p.Z) * 24)};
    }
    Int2Pair ScreenPixelPosition(Int3Position p) const override { return {p.X * 48, (p.Y - p.Z) * 24}; }
};

// A footprint that also makes the entity's position component.
class PlacedFootprint final : public FootprintComponentConfig {
public:
    // Ignores the context and returns a Spot, so this one part supplies the cells through its
    // configuration and the position through what it creates.
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Testing::Spot>(Int3Position(4096, 2048, 0));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedFootprint>("OutlineTestFootprint").Base<FootprintComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A unit with the outline on a diamond map, seen through the tile
// projection; its centre is projected to `c`.
struct OutlineScene {
    explicit OutlineScene(std::shared_ptr<ScreenRectDecorationConfig> outline, bool withFootprint = false)
        : config(std::move(outline)) {
        // The map settings and the descriptor have to be in place before Start, and the unit is
        // made after it. The grid must be a diamond, because making an entity with an outline on a
        // rectangular one throws ContentError.
        w.shapeRules = "Type: Diamond\n";
        w.mapSize = 16;
        w.bounds = "1,1,14,14";
        std::vector<std::shared_ptr<ComponentConfig>> parts = {config};
        // Exactly one part gives the unit its position: a Spot made here, or the PlacedFootprint
        // below. Both use the same place and go to the front of the list, ahead of the outline.
        if (!withFootprint)
            parts.insert(parts.begin(), std::make_shared<Testing::MadeBy>([] {
                             return std::make_unique<Testing::Spot>(Int3Position(4096, 2048, 0));
                         }));
        if (withFootprint) {
            auto footprint = std::make_shared<PlacedFootprint>();
            // Drops whatever cells the configuration starts with, so that the outline depends on
            // just the four added here.
            footprint->Cells.Clear();
            footprint->Cells.Add(CellOffset(0, 0), FootprintCellKind::Solid);
            footprint->Cells.Add(CellOffset(1, 0), FootprintCellKind::Solid);
            footprint->Cells.Add(CellOffset(0, 1), FootprintCellKind::Open);
            footprint->Cells.Add(CellOffset(-1, -1), FootprintCellKind::Vacant); // not enumerated
            parts.insert(parts.begin(), footprint);
        }
        w.AddDescriptor("tower", std::move(parts));
        w.Start();
        unit = w.Described("tower", w.viewer);
        // The view takes the address of this scene's own projection, so a scene must stay where it
        // was built.
        view = {48, 24, 1, &projection, w.World().Map()};
        c = projection.ScreenPixelPosition(unit->CenterPosition());
    }
    const ScreenRectDecoration& Outline() const { return unit->Get<ScreenRectDecoration>(); }
    // Copies the vertices out so that whole polygons compare by value and in order. The polygon
    // must have a vertex list, since the result of Vertices() is dereferenced here.
    Points Of(const Polygon& p) const { return *p.Vertices(); }

    TileProjection projection;
    OutlineView view;
    Testing::RulesWorld w;
    std::shared_ptr<ScreenRectDecorationConfig> config;
    SimEntity* unit = nullptr;
    Int2Pair c;
};

TEST(ScreenRectDecorationTests, ABoxIsADiamondOfTilesAroundTheCentreRaisedByTheHeight) {
    auto config = std::make_shared<ScreenRectDecorationConfig>();
    OutlineScene scene(config);
    const Int2Pair c = scene.c;
    struct Case {
        const char* name;
        Box box;
        // Pixels by which the outline is raised. With 24 the top goes from -12 to -36, and the
        // left and right corners appear twice, at 0 and at -24, giving six points instead of four.
        int32_t height;
        Points points;
    };
    // A box lists width and height in tiles, then an optional offset in tiles. Width 2 reaches 2 *
    // 48 / 2 = 48 pixels to each side, and height 1 reaches 1 * 24 / 2 = 12 up and down. An offset
    // of 1, -1 moves the whole diamond by (48, -24), so its top is at (48, -24 - 12) = (48, -36).
    const std::vector<Case> cases = {
        {"flat",
         std::vector<int32_t>{2, 1},
         0,
         {c - Int2Pair(0, 12), c - Int2Pair(48, 0), c + Int2Pair(0, 12), c + Int2Pair(48, 0)}},
        {"raised",
         std::vector<int32_t>{2, 1},
         24,
         {c - Int2Pair(0, 36), c - Int2Pair(48, 24), c - Int2Pair(48, 0), c + Int2Pair(0, 12), c + Int2Pair(48, 0),
          c + Int2Pair(48, -24)}},
        {"offset",
         std::vector<int32_t>{2, 1, 1, -1},
         0,
         {c + Int2Pair(48, -36), c + Int2Pair(0, -24), c + Int2Pair(48, -12), c + Int2Pair(96, -24)}},
        {"odd sizes",
         std::vector<int32_t>{1, 3},
         0,
         {c - Int2Pair(0, 36), c - Int2Pair(24, 0), c + Int2Pair(0, 36), c + Int2Pair(24, 0)}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(scene.Of(scene.Outline().ComputeOutline(*scene.unit, scene.view, k.box, k.height)), k.points)
            << k.name;
    EXPECT_THROW(scene.Outline().ComputeOutline(*scene.unit, scene.view, std::vector<int32_t>{2}, 0),
                 IndexOutOfRangeError);
}

TEST(ScreenRectDecorationTests, TheSecondaryOutlineFallsBackToThePrimaryOne) {
    auto config = std::make_shared<ScreenRectDecorationConfig>();
    config->OutlineBox = std::vector<int32_t>{2, 1};
    OutlineScene scene(config);
    const ScreenRectDecoration& outline = scene.Outline();
    // No second box or height is set yet, so both outlines come from the 2 by 1 box and the
    // default height, which is above 0 and so makes six points.
    EXPECT_EQ(scene.Of(outline.SecondaryOutline(*scene.unit, scene.view)),
              scene.Of(outline.PrimaryOutline(*scene.unit, scene.view)));
    EXPECT_EQ(scene.Of(outline.PrimaryOutline(*scene.unit, scene.view)).size(), 6u);
    EXPECT_TRUE(outline.ScreenInteractionPolygon(*scene.unit, scene.projection).IsEmpty()); // no presenter

    // The scene shares this configuration object, so the change reaches the component already
    // built. A height of 0 is a real value here and does not fall back to the primary one.
    config->AltOutlineBox = std::vector<int32_t>{4, 2};
    config->AltRaiseHeight = 0;
    EXPECT_EQ(scene.Of(outline.SecondaryOutline(*scene.unit, scene.view)),
              scene.Of(outline.ComputeOutline(*scene.unit, scene.view, config->AltOutlineBox, 0)));
    EXPECT_EQ(outline.Name(), "tower");
    EXPECT_EQ(config->OutlineValueA(), 10);
}

TEST(ScreenRectDecorationTests, WithoutABoxTheFootprintsCornerCellsArePushedOutward) {
    auto config = std::make_shared<ScreenRectDecorationConfig>();
    config->OutlineName = "keep";
    OutlineScene scene(config, true);
    const GridMap& map = *scene.w.World().Map();
    const PackedCell at = scene.unit->Location();
    // Gives the pixel of a cell's centre after a push in world units: -768 on Y moves it 768 * 24
    // = 18432 pixels up.
    const auto corner = [&](int32_t dx, int32_t dy, Int3Offset push) {
        return scene.projection.ScreenPixelPosition(map.CellCentre(PackedCell(at.X() + dx, at.Y() + dy, 0)) + push);
    };
    // The counted cells span offsets 0 to 1 on both axes, so (1, 1) is a corner although the
    // footprint has no such cell. If the vacant cell at (-1, -1) counted, the first corner would
    // move. The order is that of a raised box, lifted by the default 24 pixels.
    const Points expected = {corner(0, 0, {0, -768, 0}) - Int2Pair(0, 24),
                             corner(0, 1, {-768, 0, 0}) - Int2Pair(0, 24),
                             corner(0, 1, {-768, 0, 0}),
                             corner(1, 1, {0, 768, 0}),
                             corner(1, 0, {768, 0, 0}),
                             corner(1, 0, {768, 0, 0}) - Int2Pair(0, 24)};
    EXPECT_EQ(scene.Of(scene.Outline().PrimaryOutline(*scene.unit, scene.view)), expected);
    EXPECT_EQ(scene.Outline().Name(), "keep");
}

TEST(ScreenRectDecorationTests, TheRulesChecksRunInOrder) {
    struct Case {
        const char* name;
        int32_t grid;
        int32_t raise;
        int32_t altRaise;
        Box box;
        std::string message; // empty: valid
    };
    // The third case breaks the grid rule and the box rule at once and must report the grid. In
    // the second, a primary height of 0 passes because the secondary height is 1; with both at 0
    // the fourth is refused.
    const std::vector<Case> cases = {
        {"valid", 1, 24, -1, std::nullopt, ""},
        {"flat primary, raised secondary", 1, 0, 1, std::vector<int32_t>{1, 1}, ""},
        {"rectangular grid first", 0, 0, -1, std::vector<int32_t>{1},
         std::string(ScreenRectDecorationConfig::NotDiamondText)},
        {"flat both", 1, 0, 0, std::nullopt, std::string(ScreenRectDecorationConfig::FlatOutlineText)},
        {"short box", 1, 24, -1, std::vector<int32_t>{1},
         "OutlineBox needs a width and a height in tiles, not 1 entries."},
    };
    for (const Case& c : cases) {
        ScreenRectDecorationConfig config;
        config.RaiseHeight = c.raise;
        config.AltRaiseHeight = c.altRaise;
        config.OutlineBox = c.box;
        if (c.message.empty()) {
            EXPECT_NO_THROW(config.Validate(c.grid)) << c.name;
            continue;
        }
        try {
            config.Validate(c.grid);
            ADD_FAILURE() << c.name;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
    ScreenRectDecorationConfig alt;
    // A box that is present but empty is not the same as no box, and loading must refuse it.
    alt.AltOutlineBox = std::vector<int32_t>{};
    const Testing::AnyRuleSet none;
    EXPECT_THROW(alt.RuleSetLoaded(*none, RuleSetHookOwner{"tower"}), ContentError);
}

TEST(ScreenRectDecorationTests, AnEntityWithAnOutlineCannotBeBuiltOnARectangularGrid) {
    auto config = std::make_shared<ScreenRectDecorationConfig>();
    Testing::RulesWorld w;
    w.AddDescriptor("tower", {config});
    // Starting the world with such a descriptor is accepted; the error comes when the entity is
    // made.
    w.Start();
    EXPECT_THROW(w.Described("tower", w.viewer), ContentError);
}

} // namespace ScreenRectDecorationTests
} // namespace Veltor::Common
