// The lazy item sequences of two developer overlays against filling a
// vector with the same items in a plain loop (the floor of making them):
// - 1 000 fading paths of 20 cells, paused so that every pass draws the
//   same marks;
// - the path graph overlay over a view of 128 x 128 cells of a map of that
//   size, all of it one open field.

#include "Veltor.Game/Graphics/Rendering/PolylineRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapCellView.h"
#include "Veltor.Mods.Common/DrawItems/CellMarkerDrawItem.h"
#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FadingPathMarkers.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/PathGraphOverlay.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Movement/MovementFixtures.h"
#include "Veltor.Mods.Common/World/OverlayFakes.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace DeveloperOverlayBench {

using namespace Veltor;
using namespace Veltor::Common;

// Times the item generators of two debug overlays against loops that build the same items into a
// vector. Each pair of benchmarks shares one scene, held in a function-local static and built on
// first use, before timing starts. The lazy loops count items and let each go; the filled loops
// keep a whole pass in a vector, redo the fading arithmetic by hand and take the graph and link
// colours from the service and overlay.
constexpr int32_t PathCount = 1000;
constexpr int32_t PathLength = 20;
// Used for both the map size and the view, so the view covers the whole map.
constexpr int32_t ViewCells = 128;

struct MarkerScene {
    MarkerScene() {
        // The filled loop divides by a literal 25 to get its alpha, so the two must change
        // together.
        config.MarkerLifetime = 25;
        w.Start();
        w.World().SetPaused(true);
        markers = std::make_unique<FadingPathMarkers>(config, w.World());
        for (int32_t p = 0; p < PathCount; ++p) {
            std::vector<PackedCell> cells;
            // Columns and rows both cycle through 1 to 6. Path 0 runs (1, 1), (2, 2) up to (6, 6)
            // and starts over; path 1 begins at (1, 2) and reaches (6, 1).
            for (int32_t c = 0; c < PathLength; ++c) cells.push_back(PackedCell(1 + c % 6, 1 + (p + c) % 6));
            markers->AddPath(nullptr, p, std::move(cells), ArgbColor(0xFF20A0E0u));
        }
    }
    Common::Testing::RulesWorld w;
    FadingPathMarkersConfig config;
    std::unique_ptr<FadingPathMarkers> markers;
};

// Built on the first call and reused by both benchmarks, so nothing may change the scene between
// them.
MarkerScene& Markers() {
    static MarkerScene scene;
    return scene;
}

void BM_FadingPathsLazy(benchmark::State& state) {
    MarkerScene& scene = Markers();
    for (auto _ : state) {
        int64_t count = 0;
        // Testing each pointer makes the loop consume the whole sequence and gives it a result to
        // keep.
        for (const RenderablePtr& item : scene.markers->Render()) count += item != nullptr;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_FadingPathsLazy)->Name("FadingPathMarkers.ThousandPaths/Ours")->Unit(benchmark::kMicrosecond);

void BM_FadingPathsFilled(benchmark::State& state) {
    MarkerScene& scene = Markers();
    const GridMap& map = *scene.w.World().Map();
    for (auto _ : state) {
        std::vector<RenderablePtr> items;
        for (const FadingPathMarkers::PathMarker& path : scene.markers->Paths()) {
            // With 25 ticks remaining alpha starts at 255, with 10 at 102.
            float alpha = static_cast<float>(path.Remaining) * 255.0f / 25.0f;
            // Spreads the fade over the cells: 255 / 20 = 12.75 per cell, so the last cell is
            // drawn at 12.75, cut to 12. The path must not be empty.
            const float step = alpha / static_cast<float>(path.Cells.size());
            // Captures alpha by reference, so each call uses the value reached so far. The
            // fraction is cut off before alpha moves into the top byte above the path's own 24
            // colour bits.
            auto colour = [&] {
                return ArgbColor((static_cast<uint32_t>(static_cast<int32_t>(alpha)) << 24) |
                                 (path.Colour.ToArgb() & 0xFFFFFFu));
            };
            // The last cell gets an extra marker at the starting alpha, before the fade begins.
            items.push_back(std::make_shared<CellMarkerDrawItem>(
                path.Owner, path.OwnerValue, path.Cells.back(), map.CellCentre(path.Cells.back()), 1, colour(), false));
            for (PackedCell cell : path.Cells) {
                items.push_back(std::make_shared<CellMarkerDrawItem>(path.Owner, path.OwnerValue, cell,
                                                                     map.CellCentre(cell), 1, colour(), true));
                // Lowered after the item is made, so the first cell keeps the full alpha.
                alpha -= step;
            }
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_FadingPathsFilled)->Name("FadingPathMarkers.ThousandPaths/Reference")->Unit(benchmark::kMicrosecond);

struct GraphScene {
    GraphScene() {
        // Size and bounds have to be set before Start, which builds the world.
        w.mapSize = ViewCells;
        w.bounds = fmt::format("0,0,{},{}", ViewCells, ViewCells);
        w.Start();
        // Added before the rules are constructed from this config. "Rock" is listed as terrain
        // below but gets no cost.
        rulesConfig.TerrainCosts.Add("Clear", TerrainCostEntry{10, 100});
        rules = std::make_unique<TerrainMovementRules>(rulesConfig, *w.World().Map(),
                                                       std::vector<std::string>{"Clear", "Rock"});
        rules->WorldLoaded(occupancy);
        service = std::make_unique<PathFinderService>(*w.World().Map(), occupancy);
        overlay = std::make_unique<PathGraphOverlay>(config, w.World(), &face);
        overlay->SetEnabled(true);
        overlay->SetSelectedRules(rules.get());
    }
    // Releases users before what they use: the overlay holds the rules by plain pointer, so it
    // goes first.
    ~GraphScene() {
        overlay.reset();
        service.reset();
        rules.reset();
    }
    MapCellView View() {
        // Both corners are included, hence ViewCells - 1: (0, 0) to (127, 127).
        return MapCellView(*w.World().Map(), ProjectedMapCoord(0, 0), ProjectedMapCoord(ViewCells - 1, ViewCells - 1));
    }

    Common::Testing::RulesWorld w;
    Common::Testing::TestOccupancyMap occupancy;
    TerrainMovementRulesConfig rulesConfig;
    std::unique_ptr<TerrainMovementRules> rules;
    std::unique_ptr<PathFinderService> service;
    PathGraphOverlayConfig config;
    Common::Testing::SilentFace face;
    std::unique_ptr<PathGraphOverlay> overlay;
};

GraphScene& Graph() {
    static GraphScene scene;
    return scene;
}

void BM_PathGraphLazy(benchmark::State& state) {
    GraphScene& scene = Graph();
    const MapCellView view = scene.View();
    for (auto _ : state) {
        int64_t count = 0;
        for (const RenderablePtr& item : scene.overlay->RenderItems(view, *scene.service)) count += item != nullptr;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PathGraphLazy)->Name("PathGraphOverlay.View128/Ours")->Unit(benchmark::kMicrosecond);

void BM_PathGraphFilled(benchmark::State& state) {
    GraphScene& scene = Graph();
    const GridMap& map = *scene.w.World().Map();
    const ColourLookup& colours = FixedTextColours::Default();
    for (auto _ : state) {
        std::vector<RenderablePtr> items;
        // The snapshot is requested in each pass, so its cost is timed. Nodes are not tested
        // against the view, which is right only while the view spans the whole map.
        for (const auto& [number, steps] : *scene.service->GraphSnapshot(*scene.rules, 1).first) {
            const PackedCell node(number);
            // Each link gives two items, a line and its cost at the halfway cell; the node's own
            // label follows after its links.
            for (const PathStep& step : steps) {
                const ArgbColor colour = scene.overlay->LinkColour(node, step.Destination);
                items.push_back(std::make_shared<PolylineRenderable>(
                    std::vector<Int3Position>{map.CellCentre(node), map.CellCentre(step.Destination)}, colour, 1, 2));
                items.push_back(std::make_shared<WorldTextItem>(
                    &scene.face, colours, map.CellCentre(PathGraphOverlay::HalfwayCell(node, step.Destination)), 0,
                    colour, fmt::format("{}", step.Cost)));
            }
            items.push_back(std::make_shared<WorldTextItem>(&scene.face, colours, map.CellCentre(node), 0,
                                                            scene.config.NodeLabelColour,
                                                            fmt::format("#{} {}", number, node.ToString())));
        }
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_PathGraphFilled)->Name("PathGraphOverlay.View128/Reference")->Unit(benchmark::kMicrosecond);

} // namespace DeveloperOverlayBench
