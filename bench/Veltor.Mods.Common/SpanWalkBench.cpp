// Finding the groups of a 1000-piece span: our sequencer's walk over the
// world's cell owners (a component lookup and kind test per cell) against a
// plain breadth-first walk over a vector grid of piece flags, the floor for
// any walk of this shape.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponentConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

namespace SpanWalkBench {

using namespace Veltor;
using namespace Veltor::Common;

// SpanBench lays a control entity and a straight row of slabs next to it, and both walks start at
// the first slab and spread outwards one round at a time. As the row is one cell wide and entered
// at its end, each round reaches one new piece and forms one group, which gives Pieces groups. The
// world is built once and shared by both benchmarks, and the group counts are checked before the
// sequencer is timed.
constexpr int32_t Pieces = 1000;
// The slabs take columns 2 to 1 001 of 1 008, so columns stay free at both ends of the row.
constexpr int32_t Width = Pieces + 8;
constexpr int32_t Row = 4;

struct SpanBench {
    SpanBench() {
        auto open = std::make_shared<FootprintComponentConfig>();
        // Replaces the default cells with a single open one for the slabs; the control's footprint
        // below keeps its defaults.
        open->Cells.Clear();
        open->Cells.Add(CellOffset(0, 0), FootprintCellKind::Open);
        auto solid = std::make_shared<FootprintComponentConfig>();
        table.Add("world", EntityDescriptor::FromConfigs("world", {std::make_shared<FootprintOccupancyLayerConfig>(),
                                                                   std::make_shared<CellOwnerGridConfig>()}));
        table.Add("slab", EntityDescriptor::FromConfigs("slab", {open, std::make_shared<CellClaimComponentConfig>()}));
        table.Add("control", EntityDescriptor::FromConfigs("control", {solid}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors);
        world = std::make_unique<SimulationWorld>(
            Veltor::Testing::LoadTestMap(*content, Width, 8, fmt::format("0,0,{},8", Width)), nullptr,
            WorldKind::Match);
        // From the control at (1, 4) this offset leads to (2, 4), the first slab. Floor starts
        // from the same cell, so the two must change together.
        config.StartOffsets = {CellOffset(1, 0)};
        control = Create("control", PackedCell(1, Row));
        for (int32_t x = 2; x < 2 + Pieces; ++x) Create("slab", PackedCell(x, Row));
        world->Tick();
    }
    SimEntity* Create(const char* name, PackedCell at) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(at));
        // The list holds the shared handle, which lets the function return a plain pointer.
        entities.push_back(world->CreateEntityInWorld(name, inits));
        return entities.back().get();
    }

    int32_t Ours() {
        // A new sequencer for each call, so no groups carry over from the run before.
        SectionRepairSequencer sequencer(&config);
        sequencer.BuildGroups(*control);
        return sequencer.GroupCount();
    }

    // The same walk with the pieces as flags in a row-major grid.
    int32_t Floor() {
        std::vector<uint8_t> piece(static_cast<std::size_t>(Width) * 8, 0);
        for (int32_t x = 2; x < 2 + Pieces; ++x) piece[static_cast<std::size_t>(Row * Width + x)] = 1;
        std::vector<uint8_t> seen(piece.size(), 0);
        // Index 4 * 1 008 + 2 = 4 034, the first piece.
        std::vector<int32_t> frontier{Row * Width + 2};
        std::vector<int32_t> found;
        int32_t groups = 0;
        while (true) {
            found.clear();
            for (int32_t i : frontier)
                if (i >= 0 && i < static_cast<int32_t>(piece.size()) && piece[i] != 0 && seen[i] == 0) {
                    // Marked as soon as it is accepted, so an index that appears twice in the
                    // frontier is still found once, and the walk never turns back.
                    seen[i] = 1;
                    found.push_back(i);
                }
            // The round after the last piece finds only seen or empty cells, which ends the walk
            // with 1 000 groups.
            if (found.empty()) return groups;
            ++groups;
            frontier.clear();
            for (int32_t i : found) {
                // Only the left and right neighbours are needed for a single row. After 4 034 the
                // frontier is 4 033, which holds no piece, and 4 035, which forms the next group.
                // The empty end columns keep the walk from running over into another row.
                frontier.push_back(i - 1);
                frontier.push_back(i + 1);
            }
        }
    }

    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    // Declared after the content and the descriptors it is built on, so it is destroyed before
    // them.
    std::unique_ptr<SimulationWorld> world;
    SectionRepairSequencerConfig config;
    SimEntity* control = nullptr;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

SpanBench& Bench() {
    static SpanBench bench;
    return bench;
}

void BM_SpanWalkOurs(benchmark::State& state) {
    SpanBench& bench = Bench();
    // Runs both walks once outside the timing, so a setup that breaks the row is reported as an
    // error and not as a faster result.
    if (bench.Ours() != Pieces || bench.Floor() != Pieces) state.SkipWithError("the walks found other groups");
    for (auto _ : state) benchmark::DoNotOptimize(bench.Ours());
    state.SetItemsProcessed(state.iterations() * Pieces);
}
BENCHMARK(BM_SpanWalkOurs)->Name("SpanWalk/Ours")->Unit(benchmark::kMicrosecond);

void BM_SpanWalkFloor(benchmark::State& state) {
    SpanBench& bench = Bench();
    for (auto _ : state) benchmark::DoNotOptimize(bench.Floor());
    state.SetItemsProcessed(state.iterations() * Pieces);
}
BENCHMARK(BM_SpanWalkFloor)->Name("SpanWalk/Reference")->Unit(benchmark::kMicrosecond);

} // namespace SpanWalkBench
