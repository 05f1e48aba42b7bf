// The terrain slope overlay: ramp outlines coloured by corner height, the
// pointer's wider lines, hidden cells and the compact layout.

#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include <vector>

namespace Veltor::Common {
namespace TerrainSlopeOverlayTests {

class FixedLayout final : public CompactLayoutSwitch {
public:
    explicit FixedLayout(bool compact) : compact_(compact) { Install(this); }
    ~FixedLayout() override { Install(nullptr); }
    bool CompactLayoutInUse() const override { return compact_; }

private:
    bool compact_;
};

// Cell (3, 4) is flat at level 2; cell (4, 5) at level 1 carries ramp 1,
// whose corners 1 and 2 rise one step (both low enough that their raised
// drawing stays inside the map's bounds). The viewer has explored
// everything.
struct SlopeWorld : Testing::RulesWorld {
    SlopeWorld() {
        shapeRules = "MaximumTerrainHeight: 8\n";
        cells.tileOf = [](int32_t u, int32_t v) {
            return u == 4 && v == 5 ? TerrainTileRef(2, 1) : TerrainTileRef(1, 0);
        };
        cells.heightOf = [](int32_t u, int32_t v) -> uint8_t {
            if (u == 3 && v == 4) return 2;
            return u == 4 && v == 5 ? 1 : 0;
        };
        Start();
        visibility->ExploreAll();
        Resolve();
    }
    // The viewer's layer answers from its resolved cells.
    void Resolve() { visibility->ResolveDirtyCells(*viewer->ParticipantEntity()); }
    // The lines of a view of the whole map.
    std::vector<const GradientLineItem*> Lines(TerrainSlopeOverlay& overlay, MapCoord pointer) {
        kept.clear();
        const MapCellView view(*World().Map(), ProjectedMapCoord(0, 0), ProjectedMapCoord(7, 7));
        for (const RenderablePtr& item : overlay.RenderItems(view, pointer, colours)) kept.push_back(item);
        std::vector<const GradientLineItem*> lines;
        for (const RenderablePtr& item : kept) lines.push_back(&dynamic_cast<const GradientLineItem&>(*item));
        return lines;
    }
    // The four lines of the cell's outline: those from the line between its
    // first two corners on (neighbours share corners, not that line).
    std::vector<const GradientLineItem*> CellLines(TerrainSlopeOverlay& overlay, MapCoord at, MapCoord pointer) {
        const GridMap& map = *World().Map();
        const RampShape& shape = map.Shape().Ramps()[map.Ramps()[at]];
        const Int3Position centre =
            map.CellCentre(at.ToCell(map.GridTypeValue())) - Int3Offset(0, 0, shape.CentreHeight());
        const Int3Position first = centre + shape.Polygons()[0][0], second = centre + shape.Polygons()[0][1];
        const std::vector<const GradientLineItem*> lines = Lines(overlay, pointer);
        for (std::size_t i = 0; i + 4 <= lines.size(); ++i)
            if (lines[i]->Position() == first && lines[i]->End() == second)
                return {lines.begin() + i, lines.begin() + i + 4};
        std::string starts;
        for (std::size_t i = 0; i < lines.size() && i < 40; i += 4)
            starts += fmt::format(" {},{},{}", lines[i]->Position().X, lines[i]->Position().Y, lines[i]->Position().Z);
        ADD_FAILURE() << "no outline starts at " << first.X << "," << first.Y << "," << first.Z << " among" << starts;
        return {};
    }
    std::vector<ArgbColor> colours{ArgbColor(0xFF000000u), ArgbColor(0xFF111111u), ArgbColor(0xFF222222u),
                                   ArgbColor(0xFF333333u), ArgbColor(0xFF444444u)};
    RenderableList kept;
};

TEST(TerrainSlopeOverlay, OutlinesRampsInTheColoursOfTheirCornersLevels) {
    SlopeWorld w;
    TerrainSlopeOverlay overlay(w.World());
    overlay.HandleCommand(TerrainSlopeOverlay::CommandName, "");
    ASSERT_TRUE(overlay.Enabled());
    const GridMap& map = *w.World().Map();
    const MapCoord elsewhere(7, 7);

    // Flat at level 2: level 2's colour at both ends of all four lines.
    auto flat = w.CellLines(overlay, MapCoord(3, 4), elsewhere);
    ASSERT_EQ(flat.size(), 4u);
    const RampShape& level = map.Shape().Ramps()[0];
    const PackedCell flatCell = MapCoord(3, 4).ToCell(map.GridTypeValue());
    EXPECT_EQ(flat[1]->Position(), map.CellCentre(flatCell) + level.Polygons()[0][1]);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(flat[i]->StartColour(), w.colours[2]) << i;
        EXPECT_EQ(flat[i]->EndColour(), w.colours[2]) << i;
        EXPECT_EQ(flat[i]->Width(), 1.0f) << i;
    }

    // The raised corners take the next level; the pointer's cell is drawn
    // three pixels wide.
    auto ramp = w.CellLines(overlay, MapCoord(4, 5), MapCoord(4, 5));
    ASSERT_EQ(ramp.size(), 4u);
    const std::vector<std::pair<ArgbColor, ArgbColor>> expected = {{w.colours[1], w.colours[2]},
                                                                   {w.colours[2], w.colours[2]},
                                                                   {w.colours[2], w.colours[1]},
                                                                   {w.colours[1], w.colours[1]}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::make_pair(ramp[i]->StartColour(), ramp[i]->EndColour()), expected[i]) << i;
        EXPECT_EQ(ramp[i]->Width(), 3.0f) << i;
    }
    std::size_t wide = 0;
    for (const GradientLineItem* line : w.Lines(overlay, MapCoord(4, 5))) wide += line->Width() == 3.0f;
    EXPECT_EQ(wide, 4u) << "only the pointer's cell";

    // A level beyond the colours has no colour: lines with an end there are
    // left out (the flat cell's, the ramp's upper edges), the lower ones stay.
    const std::size_t all = w.Lines(overlay, elsewhere).size();
    w.colours.resize(2);
    const std::vector<const GradientLineItem*> low = w.Lines(overlay, elsewhere);
    EXPECT_FALSE(low.empty()) << "the ramp's lower edge";
    EXPECT_LT(low.size(), all);
    for (const GradientLineItem* line : low)
        for (ArgbColor end : {line->StartColour(), line->EndColour()})
            EXPECT_TRUE(end == w.colours[0] || end == w.colours[1]);
    w.colours.clear();
    EXPECT_TRUE(w.Lines(overlay, elsewhere).empty()) << "no height colours, nothing to draw";
}

TEST(TerrainSlopeOverlay, DrawsNothingWhileOffHiddenOrUnderTheCompactLayout) {
    SlopeWorld w;
    TerrainSlopeOverlay overlay(w.World());
    EXPECT_FALSE(overlay.Partitioned());
    EXPECT_TRUE(w.Lines(overlay, MapCoord(0, 0)).empty()) << "off";
    overlay.HandleCommand(TerrainSlopeOverlay::CommandName, "");
    {
        FixedLayout compact(true);
        EXPECT_TRUE(w.Lines(overlay, MapCoord(0, 0)).empty());
        overlay.HandleCommand(TerrainSlopeOverlay::CommandName, "");
        EXPECT_FALSE(overlay.Enabled()) << "the command still toggles";
        overlay.HandleCommand(TerrainSlopeOverlay::CommandName, "");
        overlay.WorldLoaded(w.World());
        EXPECT_FALSE(overlay.Enabled()) << "a world loaded under the compact layout starts off";
        overlay.HandleCommand(TerrainSlopeOverlay::CommandName, "");
    }
    {
        FixedLayout full(false);
        EXPECT_FALSE(w.Lines(overlay, MapCoord(0, 0)).empty());
        overlay.WorldLoaded(w.World());
        EXPECT_TRUE(overlay.Enabled());
    }
    w.visibility->ResetExploration();
    w.Resolve();
    EXPECT_TRUE(w.Lines(overlay, MapCoord(0, 0)).empty()) << "hidden cells";
}

} // namespace TerrainSlopeOverlayTests
} // namespace Veltor::Common
