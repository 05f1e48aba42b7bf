// The resource field of a 512 x 512 map full of resources: the world load of
// the field and its renderer, a render tick that redraws 10 000 reported
// cells, and 10 000 additions and removals, each against a plain loop over
// flat vectors that computes the same contents and frame indexes.

#if __has_include("Veltor.Mods.Common/Terrain/LayerSequences.h")

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/Terrain/LayerSequences.h"
#include "LayerBenchWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace ResourceFieldBench {

using namespace Veltor;

// Times loading, redrawing and editing a resource field, with each step repeated on FlatField, a
// set of parallel vectors. Both sides get their cells from ResourceAt, the field through the map
// that FieldBench builds and the vectors directly, and both visit the cells of ChangedCells in the
// same order. FieldBench::Load makes the field and then its renderer, and has to run before a
// benchmark uses either; FlatField::Load likewise fills the kinds and densities that the tick and
// edit loops read.
constexpr int32_t Edge = 512;
constexpr int32_t Changed = 10000;
constexpr int32_t Limit = 10;
// Equal to the Length of every sequence in the FieldBench constructor; a change to one needs the
// other, or the reference computes frames for sequences of another size.
constexpr int32_t Frames = 12;

// Ore (byte 1) and gems (byte 2) alternate; densities 0..15, so some are
// clamped.
CellResource ResourceAt(int32_t u, int32_t v) {
    // Cell (3, 2) gets byte 2 and density 23 % 16 = 7. Neighbours along a row or column always
    // differ in kind.
    return CellResource(static_cast<uint8_t>(1 + (u + v) % 2), static_cast<uint8_t>((u * 7 + v) % 16));
}

// 10 000 different cells spread over the map, in a fixed order.
std::vector<MapCoord> ChangedCells() {
    std::vector<MapCoord> cells;
    for (int32_t i = 0; i < Changed; ++i) {
        // The factor is odd and the cell count is 2^18, so they share no divisor and no index
        // repeats within the 10 000. The largest product, 9999 * 26597, still fits in 32 bits. i =
        // 1 gives index 26597, cell (485, 51); i = 10 wraps round to 3826, cell (242, 7).
        const int32_t index = (i * 26597) % (Edge * Edge);
        cells.emplace_back(index % Edge, index / Edge);
    }
    return cells;
}

// The map cells carry ResourceAt.
Testing::CellData ResourceCells() {
    Testing::CellData cells;
    cells.resourceOf = ResourceAt;
    return cells;
}

struct FieldBench : VeltorBench::LayerBenchWorld {
    FieldBench()
        : LayerBenchWorld("ore:\n    a:\n        Length: 12\n    b:\n        Length: 12\n"
                          "gems:\n    g:\n        Length: 12\n",
                          Edge, ResourceCells()) {
        // The names must match the keys of the visual kinds below, and the indexes the bytes that
        // ResourceAt writes.
        for (auto [name, index] : {std::pair<const char*, uint8_t>{"ore", 1}, {"gems", 2}}) {
            Common::ResourceKindDefinition kind;
            kind.KindIndex = index;
            // Grass, so that a second load sees the same terrain.
            kind.TerrainKind = "Grass";
            kind.AllowedTerrain = {"Grass"};
            kind.DensityLimit = Limit;
            fieldConfig.ResourceKinds.Add(name, kind);
        }
        Common::ResourceKindVisual ore;
        ore.Image = "ore";
        ore.Variants = {"a", "b"};
        Common::ResourceKindVisual gems;
        gems.Image = "gems";
        gems.Variants = {"g"};
        rendererConfig.VisualKinds.Add("ore", ore);
        rendererConfig.VisualKinds.Add("gems", gems);
        // Made once and kept through all loads. The field is built on a reference to it, so it is
        // declared before the field and destroyed after it.
        footprints = std::make_unique<Common::FootprintOccupancyLayer>(*World().Map());
    }
    ~FieldBench() { Release(); }
    // Can be called again and again: the old pair is dropped first, so each call starts from a new
    // field. The field is filled before the renderer exists, so the renderer cannot hear of single
    // cells during LoadFromMap and meets the finished contents in WorldLoaded.
    void Load() {
        Release();
        field = std::make_unique<Common::ResourceFieldLayer>(fieldConfig, World(), *footprints);
        field->LoadFromMap();
        renderer = std::make_unique<Common::ResourceFieldRenderer>(rendererConfig, World(), *field, sequences.get());
        renderer->WorldLoaded(World(), *presenter);
    }
    // The renderer goes first because it was built on the field. Does nothing when nothing is
    // loaded, as on the first Load.
    void Release() {
        if (renderer != nullptr) renderer->OnDisposing();
        renderer.reset();
        field.reset();
    }

    Common::ResourceFieldLayerConfig fieldConfig;
    Common::ResourceFieldRendererConfig rendererConfig;
    std::unique_ptr<Common::FootprintOccupancyLayer> footprints;
    std::unique_ptr<Common::ResourceFieldLayer> field;
    std::unique_ptr<Common::ResourceFieldRenderer> renderer;
};

// The reference: the map's bytes, terrain and ramps as flat vectors, kinds
// by byte in a table, the contents and frames as vectors.
struct FlatField {
    FlatField() {
        const std::size_t n = static_cast<std::size_t>(Edge) * Edge;
        resources.resize(n);
        terrain.assign(n, 0);
        ramps.assign(n, 0);
        kinds.assign(n, -1);
        densities.assign(n, 0);
        frames.assign(n, 0);
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) resources[Index(u, v)] = ResourceAt(u, v);
        // Needed because the array starts as zeros, and 0 is a valid kind here; without the fill,
        // unknown bytes would count as ore.
        kindOfByte.fill(-1);
        kindOfByte[1] = 0;
        kindOfByte[2] = 1;
    }
    static std::size_t Index(int32_t u, int32_t v) {
        return static_cast<std::size_t>(v) * Edge + static_cast<std::size_t>(u);
    }
    // Scales the density to the frames in whole numbers: density 1 gives 11 / 10 = 1, density 5
    // gives 5 and the full 10 gives 11, the last frame. An empty cell gets 0.
    void Frame(std::size_t i) { frames[i] = densities[i] > 0 ? (Frames - 1) * densities[i] / Limit : 0; }
    void Load() {
        for (std::size_t i = 0; i < resources.size(); ++i) {
            const int16_t kind = kindOfByte[resources[i].Kind];
            // Skips cells with an unknown byte, a ramp or changed terrain. The constructor sets no
            // ramps or terrain, so here every cell passes, but the tests are still paid for.
            if (kind < 0 || ramps[i] != 0 || terrain[i] != 0) continue;
            kinds[i] = kind;
            // A density of 0 in the map becomes 1, so a cell with a known kind is never empty
            // after loading; 13 becomes 10.
            densities[i] = std::clamp<int32_t>(resources[i].Density, 1, Limit);
            Frame(i);
        }
    }
    std::vector<CellResource> resources;
    std::vector<uint8_t> terrain, ramps;
    std::vector<int16_t> kinds;
    std::vector<int32_t> densities, frames;
    std::array<int16_t, 256> kindOfByte{};
};

void BM_FieldWorldLoad(benchmark::State& state) {
    FieldBench bench;
    // From the second pass on, the time includes tearing down the field and renderer of the pass
    // before.
    for (auto _ : state) bench.Load();
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}

void BM_FlatWorldLoad(benchmark::State& state) {
    FlatField flat;
    // The vectors got their size in the constructor, so a pass allocates nothing and writes the
    // same values over the old ones.
    for (auto _ : state) {
        flat.Load();
        benchmark::DoNotOptimize(flat.frames.data());
    }
    state.SetItemsProcessed(state.iterations() * Edge * Edge);
}

// Each pass takes one unit from every changed cell and gives it back, so the
// cells keep their kinds; the render tick then redraws them all.
void BM_FieldRenderTick(benchmark::State& state) {
    FieldBench bench;
    bench.Load();
    const std::vector<MapCoord> cells = ChangedCells();
    bool take = true;
    for (auto _ : state) {
        // The edits only give the renderer cells to redraw, so they are kept off the clock and
        // TickRender alone is timed. Passes take turns: the first removes a unit per cell, the
        // second adds one.
        state.PauseTiming();
        for (MapCoord mc : cells) {
            const PackedCell cell = mc.ToCell(bench.World().Map()->GridTypeValue());
            const std::string kind = bench.field->GetResource(cell).KindName;
            if (take)
                bench.field->RemoveResource(kind, cell, 1);
            else
                bench.field->AddResource(kind, cell, 1);
        }
        take = !take;
        state.ResumeTiming();
        bench.renderer->TickRender();
    }
    state.SetItemsProcessed(state.iterations() * Changed);
}

void BM_FlatRenderTick(benchmark::State& state) {
    FlatField flat;
    flat.Load();
    const std::vector<MapCoord> cells = ChangedCells();
    for (auto _ : state) {
        // The densities do not change between passes; each pass does the same division and store
        // again for the 10 000 cells.
        for (MapCoord mc : cells) flat.Frame(FlatField::Index(mc.U, mc.V));
        benchmark::DoNotOptimize(flat.frames.data());
    }
    state.SetItemsProcessed(state.iterations() * Changed);
}

// Additions to full cells add nothing; removals of 1 then additions of 1
// bring every cell back, with the override written and listeners told.
void BM_FieldAddRemove(benchmark::State& state) {
    FieldBench bench;
    bench.Load();
    bench.renderer->OnDisposing(); // the field alone
    const std::vector<MapCoord> cells = ChangedCells();
    for (auto _ : state) {
        for (MapCoord mc : cells) {
            const PackedCell cell = mc.ToCell(bench.World().Map()->GridTypeValue());
            // Worked out from the position as in ResourceAt, where an even sum means byte 1, ore.
            // This avoids a lookup in the timed loop and does not depend on what the cell holds at
            // that moment.
            const char* kind = (mc.U + mc.V) % 2 == 0 ? "ore" : "gems";
            // The removal comes first, since a cell already at the limit would have no room for
            // the addition.
            benchmark::DoNotOptimize(bench.field->RemoveResource(kind, cell, 1));
            benchmark::DoNotOptimize(bench.field->AddResource(kind, cell, 1));
        }
    }
    state.SetItemsProcessed(state.iterations() * Changed);
}

void BM_FlatAddRemove(benchmark::State& state) {
    FlatField flat;
    flat.Load();
    const std::vector<MapCoord> cells = ChangedCells();
    for (auto _ : state) {
        for (MapCoord mc : cells) {
            const std::size_t i = FlatField::Index(mc.U, mc.V);
            // The parity is already the kind number: an even sum is byte 1, which kindOfByte maps
            // to 0, and an odd sum is byte 2, mapped to 1.
            const int16_t kind = static_cast<int16_t>((mc.U + mc.V) % 2);
            if (flat.kinds[i] == kind) {
                const int32_t before = flat.densities[i];
                flat.densities[i] = std::max(before - 1, 0);
                // An emptied cell loses its kind and has its terrain marked, which sends it
                // through the refill branch below.
                if (flat.densities[i] == 0) {
                    flat.kinds[i] = -1;
                    flat.terrain[i] = 255;
                }
                benchmark::DoNotOptimize(before - flat.densities[i]);
            }
            if (flat.kinds[i] < 0) {
                flat.kinds[i] = kind;
                flat.densities[i] = 1;
                flat.terrain[i] = 0;
            }
            const int32_t before = flat.densities[i];
            // Capped at the limit, so a full cell goes from 10 to 9 and back to 10.
            flat.densities[i] = std::min(Limit, before + 1);
            benchmark::DoNotOptimize(flat.densities[i] - before);
        }
    }
    state.SetItemsProcessed(state.iterations() * Changed);
}

BENCHMARK(BM_FieldWorldLoad)->Name("ResourceField.WorldLoad.512x512/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatWorldLoad)->Name("ResourceField.WorldLoad.512x512/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldRenderTick)->Name("ResourceField.RenderTick.Dirty10000/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatRenderTick)->Name("ResourceField.RenderTick.Dirty10000/Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldAddRemove)->Name("ResourceField.AddRemove10000/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatAddRemove)->Name("ResourceField.AddRemove10000/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ResourceFieldBench

#endif
