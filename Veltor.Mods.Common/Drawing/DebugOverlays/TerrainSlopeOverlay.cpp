/*
 * Draws the outline of each explored visible cell's ramp shape, shading every line between the
 * colours of the height levels at its two ends. OverlayRenderables finds the cell under the
 * pointer and the tile set's colours, then collects what RenderItems yields edge by edge. Both
 * need the overlay enabled and the compact layout not in use.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/RampShape.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

#include <fmt/format.h>

#include <optional>

namespace Veltor::Common {

namespace {

// An unknown ramp type throws, unlike a level without a colour, which only loses its lines. With 4
// shapes, types 0 to 3 are valid. The reference points into the map's shape data.
const RampShape& RampShapeOf(const GridMap& map, uint8_t rampType) {
    std::span<const RampShape> ramps = map.Shape().Ramps();
    if (rampType >= ramps.size())
        throw IndexOutOfRangeError(
            fmt::format("Ramp type {} lies outside the {} ramp shapes.", rampType, ramps.size()));
    return ramps[rampType];
}

// A tile set lists colours for the levels its maps use; a level past them
// (or a tile set without any) has no colour, and its lines are left out
// rather than failing the frame.
std::optional<ArgbColor> LevelColour(std::span<const ArgbColor> colours, int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) >= colours.size()) return std::nullopt;
    return colours[static_cast<std::size_t>(level)];
}

} // namespace

std::unique_ptr<Object> TerrainSlopeOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TerrainSlopeOverlay>(context.World());
}

const TypeInfo& TerrainSlopeOverlayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TerrainSlopeOverlayConfig>("TerrainSlopeOverlayConfig").Base<ComponentConfig>().Creatable();
    return info;
}

void TerrainSlopeOverlay::WorldLoaded(SimulationWorld& world) {
    // The command is registered even with the compact layout and can set the flag again, so the
    // drawing methods test the switch themselves.
    if (CompactLayoutSwitch::InUse()) enabled_ = false;
    RegisterOverlayCommand(world, CommandName, HelpText, *this);
}

void TerrainSlopeOverlay::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) enabled_ = !enabled_;
}

// An empty result, for a map without rules or a tile set of another type, makes RenderItems yield
// nothing, as no level then has a colour.
std::span<const ArgbColor> TerrainSlopeOverlay::HeightColoursOf(const GridMap& map) {
    if (map.Rules() == nullptr) return {};
    const auto* tileSet = dynamic_cast<const TerrainTileSet*>(&map.Rules()->TileSet());
    return tileSet != nullptr ? tileSet->HeightShadeColors() : std::span<const ArgbColor>();
}

// A coroutine that suspends at each line. The cell view and pointer are held by value, but the
// span doesn't own its colours: they, the overlay and the map must last until the consumer is
// done.
Generator<RenderablePtr> TerrainSlopeOverlay::RenderItems(MapCellView visible, MapCoord pointer,
                                                          std::span<const ArgbColor> heightColours) const {
    if (!enabled_ || CompactLayoutSwitch::InUse()) co_return;
    const GridMap* map = world_->Map();
    if (map == nullptr) co_return;
    const int32_t gridType = map->GridTypeValue();
    for (MapCoord uv : visible.MapCoords()) {
        // The Contains test has to come first, as it guards the lookups by uv that follow.
        if (!map->Heights().Contains(uv) || world_->NotExploredAtMapCoord(uv)) continue;
        const int32_t level = map->Heights()[uv];
        const RampShape& shape = RampShapeOf(*map, map->Ramps()[uv]);
        // Corner offsets are added to a point CentreHeight below the cell centre, so a corner
        // whose Z equals CentreHeight ends up level with that centre.
        const Int3Position centre = map->CellCentre(uv.ToCell(gridType)) - Int3Offset(0, 0, shape.CentreHeight());
        const float width = uv == pointer ? PointerWidth : LineWidth;
        for (const std::vector<Int3Offset>& polygon : shape.Polygons()) {
            const std::size_t n = polygon.size();
            for (std::size_t i = 0; i < n; ++i) {
                const Int3Offset& a = polygon[i];
                // The modulo closes the polygon: four corners give the edges 0-1, 1-2, 2-3 and
                // 3-0.
                const Int3Offset& b = polygon[(i + 1) % n];
                // Each corner takes the colour of its own level. On a cell of level 3, a corner
                // one LevelStep up uses colour 4 and a corner at Z 0 uses colour 3, so the line
                // fades between them.
                const std::optional<ArgbColor> colourA = LevelColour(heightColours, level + a.Z / LevelStep);
                const std::optional<ArgbColor> colourB = LevelColour(heightColours, level + b.Z / LevelStep);
                // One end without a colour drops just this edge; the rest of the polygon is still
                // drawn.
                if (!colourA || !colourB) continue;
                RenderablePtr line =
                    std::make_shared<GradientLineItem>(centre + a, centre + b, width, *colourA, *colourB);
                co_yield line;
            }
        }
    }
}

RenderableList TerrainSlopeOverlay::OverlayRenderables(const SimEntity&, WorldRenderer& renderer) {
    RenderableList items;
    if (!enabled_ || CompactLayoutSwitch::InUse()) return items;
    const GridMap* map = world_->Map();
    if (map == nullptr) return items;
    // The pointer's cell is converted to map coordinates because RenderItems compares it with the
    // uv of each cell to pick the line width.
    const MapCoord pointer = CellUnderPointer(renderer).ToMapCoord(map->GridTypeValue());
    // Runs the generator to its end within this call, while the map and its colours are still in
    // place.
    for (const RenderablePtr& item : RenderItems(renderer.Viewport().VisibleCells(), pointer, HeightColoursOf(*map)))
        items.push_back(item);
    return items;
}

const TypeInfo& TerrainSlopeOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TerrainSlopeOverlay>("TerrainSlopeOverlay")
                                      .Interface<OverlayProvider>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
