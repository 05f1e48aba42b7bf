/*
 * Draws the path finder's graph for the visible part of the map: a line and a cost for each link,
 * and a label for each node. A text command toggles it, and while it is off both RenderItems
 * overloads yield nothing. The first overload finds the path finder on the world entity and hands
 * over to the second, which walks the graph of each set of movement rules from RulesShown.
 * OverlayRenderables supplies the visible cells and collects the items.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathGraphOverlay.h"

#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/RendererFont.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/OverlayCommand.h"
#include "Veltor.Mods.Common/Interfaces/Movement/MovementRulesSource.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// The lines as the path overlays draw them: one pixel wide, with the
// polyline's small marker at the far end.
constexpr int32_t LinkWidth = 1;
constexpr int32_t LinkMarkerSize = 2;

std::string CostText(const PathStep& step) { return fmt::format("{}", step.Cost); }
// Shows the node's number, which is the cell's packed bits and the key of the graph's table,
// followed by the cell in readable form.
std::string NodeText(PackedCell node) { return fmt::format("#{} {}", node.Bits(), node.ToString()); }

} // namespace

std::unique_ptr<Object> PathGraphOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PathGraphOverlay>(*this, context.World());
}

const TypeInfo& PathGraphOverlayConfig::StaticType() {
    using C = PathGraphOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PathGraphOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FontName", &C::FontName)
                                      .Field("GroundLinkColour", &C::GroundLinkColour)
                                      .Field("LayerLinkColour", &C::LayerLinkColour)
                                      .Field("TransitionLinkColour", &C::TransitionLinkColour)
                                      .Field("NodeLabelColour", &C::NodeLabelColour)
                                      .Creatable();
    return info;
}

PathGraphOverlay::PathGraphOverlay(const PathGraphOverlayConfig& config, SimulationWorld& world, const TextFace* font)
    : config_(&config), world_(&world), font_(font) {
    // A font passed in wins over the configured name. Otherwise the renderer's font is wrapped,
    // and ownFont_ keeps the wrapper alive for as long as font_ points to it. If neither is found,
    // font_ stays null.
    if (font_ != nullptr) return;
    if (SpriteFont* found = FindRendererFont(config.FontName)) {
        ownFont_ = std::make_unique<SpriteTextFace>(*found);
        font_ = ownFont_.get();
    }
}

PathGraphOverlay::~PathGraphOverlay() = default;

void PathGraphOverlay::WorldLoaded(SimulationWorld& world) {
    RegisterOverlayCommand(world, CommandName, HelpText, *this);
}

void PathGraphOverlay::HandleCommand(std::string_view name, std::string_view) {
    if (name == CommandName) enabled_ = !enabled_;
}

// Layer 0 to 0 takes the ground colour, 1 to 1 the layer colour, and 0 to 1 or 1 to 0 the
// transition colour.
ArgbColor PathGraphOverlay::LinkColour(PackedCell from, PackedCell to) const noexcept {
    if (from.Layer() != to.Layer()) return config_->TransitionLinkColour;
    return from.Layer() == 0 ? config_->GroundLinkColour : config_->LayerLinkColour;
}

// Integer halves: (2, 2) to (8, 6) gives (5, 4). Between neighbours the result falls on one of the
// two, so (4, 7) to (5, 7) gives (4, 7), and so does the way back. A link between layers takes the
// layer it starts from.
PackedCell PathGraphOverlay::HalfwayCell(PackedCell from, PackedCell to) noexcept {
    return PackedCell((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2, from.Layer());
}

// A selection replaces the search. Otherwise the rules of the living movers are listed in the
// order they are met, compared by address, so that movers sharing one rules object do not have its
// graph drawn repeatedly.
std::vector<const TerrainMovementRules*> PathGraphOverlay::RulesShown() const {
    if (selectedRules_ != nullptr) return {selectedRules_};
    std::vector<const TerrainMovementRules*> shown;
    for (const auto& [entity, mover] : world_->Components().All<MovementRulesSource>()) {
        if (entity->Destroyed()) continue;
        const TerrainMovementRules* rules = &mover->MovementRules();
        if (std::find(shown.begin(), shown.end(), rules) == shown.end()) shown.push_back(rules);
    }
    return shown;
}

Generator<RenderablePtr> PathGraphOverlay::RenderItems(MapCellView visible) const {
    if (!enabled_) co_return;
    SimEntity* worldEntity = world_->WorldEntity();
    const PathFinderService* pathFinder =
        worldEntity != nullptr ? worldEntity->GetOrDefault<PathFinderService>() : nullptr;
    if (pathFinder == nullptr) co_return;
    for (const RenderablePtr& item : RenderItems(visible, *pathFinder)) co_yield item;
}

Generator<RenderablePtr> PathGraphOverlay::RenderItems(MapCellView visible, const PathFinderService& pathFinder) const {
    if (!enabled_) co_return;
    const GridMap* map = world_->Map();
    if (map == nullptr) co_return;

    const int32_t gridType = map->GridTypeValue();
    const MapCoord low = visible.MapTopLeft(), high = visible.MapBottomRight();
    // The view's corners are map coordinates, so the cell is converted before comparing. Both
    // corners count as inside.
    auto inView = [&](PackedCell cell) {
        const MapCoord uv = cell.ToMapCoord(gridType);
        return low.U <= uv.U && uv.U <= high.U && low.V <= uv.V && uv.V <= high.V;
    };
    const ColourLookup& textColours = FixedTextColours::Default();

    for (const TerrainMovementRules* rules : RulesShown()) {
        // Rules for which the path finder has no graph are skipped. The pointer, and the
        // references taken from it below, are used across the yields, so the graph must stay alive
        // and unchanged until the pass has been consumed.
        const auto* nodes = pathFinder.GraphSnapshot(*rules, checkLevel_).first;
        if (nodes == nullptr) continue;
        // The table is hashed: drawn in the order of the nodes' numbers, the
        // same in every build.
        std::vector<int32_t> numbers;
        numbers.reserve(nodes->size());
        for (const auto& entry : *nodes) numbers.push_back(entry.first);
        std::sort(numbers.begin(), numbers.end());
        for (const int32_t number : numbers) {
            const std::vector<PathStep>& connections = nodes->at(number);
            const PackedCell node(number);
            const Int3Position nodeCentre = map->CellCentre(node);
            // A node in view is labelled even without links. One outside is labelled only if a
            // link leads into view, so a line that enters the screen still has a named start.
            bool shown = inView(node);
            for (const PathStep& step : connections) {
                const PackedCell neighbour = step.Destination;
                if (!inView(node) && !inView(neighbour)) continue;
                shown = true;
                // Built before each co_yield: the items' temporaries must
                // not live across a suspension.
                const ArgbColor colour = LinkColour(node, neighbour);
                std::vector<Int3Position> ends{nodeCentre, map->CellCentre(neighbour)};
                RenderablePtr line =
                    std::make_shared<PolylineRenderable>(std::move(ends), colour, LinkWidth, LinkMarkerSize);
                co_yield line;
                RenderablePtr cost = std::make_shared<WorldTextItem>(
                    font_, textColours, map->CellCentre(HalfwayCell(node, neighbour)), 0, colour, CostText(step));
                co_yield cost;
            }
            // Comes after the links because only then is it known whether an outside node needs
            // its label.
            if (shown) {
                RenderablePtr label = std::make_shared<WorldTextItem>(font_, textColours, nodeCentre, 0,
                                                                      config_->NodeLabelColour, NodeText(node));
                co_yield label;
            }
        }
    }
}

RenderableList PathGraphOverlay::OverlayRenderables(const SimEntity&, WorldRenderer& renderer) {
    RenderableList items;
    for (const RenderablePtr& item : RenderItems(renderer.Viewport().VisibleCells())) items.push_back(item);
    return items;
}

const TypeInfo& PathGraphOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PathGraphOverlay>("PathGraphOverlay")
                                      .Interface<OverlayProvider>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

} // namespace Veltor::Common
