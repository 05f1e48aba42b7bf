/*
 * Drives a terrain label overlay through its text command on a map where two cells carry custom
 * terrain. Switched on, it should give one text item per marked cell, with the terrain type's name
 * and colour, at the cell's centre; switched off, an empty list. The tests also cover how it
 * registers with the command book once the world has loaded, and what is left of it when its font
 * can't be found.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CommandOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"

#include "../../Helpers/RulesWorld.h"
#include "../../World/OverlayFakes.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace CommandOverlayTests {

using Testing::CommandBook;
using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::SilentFace;

// The parts go in before Start, which builds the world entity from them; the terrain is set after
// it, since the map only exists then. The overlays under test are declared after this object, so
// they are destroyed before the face and config they were given.
struct OverlayWorld : RulesWorld {
    OverlayWorld() {
        worldParts.push_back([] { return std::make_unique<CommandBook>(); });
        Start();
        TerrainTypeRecord water;
        water.Type = "Water";
        water.Color = ArgbColor(0xFF0000C0u);
        // A default record fills index 0 so that Water lands at index 1, the value written to the
        // two cells below.
        content->TileSet().terrainTypes = {TerrainTypeRecord(), water};
        GridMap& map = *World().Map();
        gridType = static_cast<int32_t>(map.Shape().Kind());
        map.CustomTerrain().Set(MapCoord(2, 2).ToCell(gridType), 1);
        map.CustomTerrain().Set(MapCoord(4, 3).ToCell(gridType), 1);
    }
    MapCellView All() const { return MapCellView(*owned->Map(), ProjectedMapCoord(0, 0), ProjectedMapCoord(7, 7)); }
    int32_t gridType = 0;
    CommandOverlayConfig config;
    SilentFace face;
};

TEST(CommandOverlayTests, ItsCommandTogglesTheTerrainLabels) {
    OverlayWorld w;
    CommandOverlay overlay(w.config, w.World(), &w.face);
    overlay.WorldLoaded(w.World());
    const CommandBook& book = *w.World().WorldEntity()->GetOrDefault<CommandBook>();
    ASSERT_EQ(book.handlers.size(), 1u);
    EXPECT_EQ(book.handlers[0].first, CommandOverlay::CommandName);
    EXPECT_EQ(book.handlers[0].second, &overlay);
    ASSERT_EQ(book.help.size(), 1u);
    EXPECT_EQ(book.help[0].first, CommandOverlay::CommandName);
    EXPECT_FALSE(overlay.Partitioned());

    EXPECT_FALSE(overlay.Shown());
    EXPECT_TRUE(overlay.Labels(w.All())->Items().empty());
    // Another command's name must leave the overlay as it was.
    overlay.HandleCommand("path-search-overlay", "");
    EXPECT_FALSE(overlay.Shown());
    overlay.HandleCommand(CommandOverlay::CommandName, "");
    EXPECT_TRUE(overlay.Shown());

    // Exactly two items also shows that cells without custom terrain get no label.
    const RenderableList labels = overlay.Labels(w.All())->Items();
    ASSERT_EQ(labels.size(), 2u);
    const GridMap& map = *w.World().Map();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& label = dynamic_cast<const WorldTextItem&>(*labels[i]);
        EXPECT_EQ(label.Text(), "Water");
        EXPECT_EQ(label.Colour(), ArgbColor(0xFF0000C0u));
        EXPECT_EQ(label.ZOffset(), 0);
        // Labels follow the view row by row, so (2, 2) in row 2 comes before (4, 3) in row 3.
        const MapCoord at = i == 0 ? MapCoord(2, 2) : MapCoord(4, 3);
        EXPECT_EQ(label.Position(), map.CellCentre(at.ToCell(w.gridType)));
    }

    overlay.HandleCommand(CommandOverlay::CommandName, "");
    EXPECT_FALSE(overlay.Shown());
    EXPECT_TRUE(overlay.Labels(w.All())->Items().empty());
}

TEST(CommandOverlayTests, WithoutItsFontTheOverlayLogsOnceAndDrawsNothing) {
    OverlayWorld w;
    ::Veltor::Testing::CapturedLog log;
    w.config.FontName = "Missing";
    // No face is passed, so the overlay looks its font up by the configured name.
    CommandOverlay overlay(w.config, w.World()); // no renderer here
    EXPECT_EQ(overlay.Font(), nullptr);
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Missing'"), std::string::npos) << lines[0];

    // The switch still works without a font; only the labels stay away.
    overlay.HandleCommand(CommandOverlay::CommandName, "");
    EXPECT_TRUE(overlay.Shown());
    EXPECT_TRUE(overlay.Labels(w.All())->Items().empty());
    // The first Take emptied the log, so this shows that asking for labels adds no second message.
    EXPECT_TRUE(log.Take().empty());

    // A world whose rules hold the overlay still builds.
    RulesWorld built;
    built.worldRuleConfigs.push_back(std::make_shared<CommandOverlayConfig>());
    built.Start();
    EXPECT_NE(built.World().WorldEntity()->GetOrDefault<CommandOverlay>(), nullptr);
}

} // namespace CommandOverlayTests
} // namespace Veltor::Common
