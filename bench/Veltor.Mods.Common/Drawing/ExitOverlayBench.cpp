// The exit overlay listing of 200 entities with a 2 x 2 footprint and four
// exits each (labels on the exit cells and the ring, lines from the spawn
// points), walked item by item, against a plain loop that builds the same
// items from the same exits straight into a list: the floor of the listing.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlayItems.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlaySource.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include "ShownBenchWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ExitOverlayBench {

using namespace Veltor;
using namespace Veltor::Common;

// Measures the cost of pulling debug overlay items from ExitOverlayItems one at a time against
// that of building them by hand. Both benchmarks take their input from one static ExitSet, made on
// the first call of Set() and before the timed loop starts. ExitSet creates the world, its one
// participant and the depots, and pairs entity i with overlay i. The listing goes through these
// pairs with one enumerator each, while the plain loop reads the entity's position and owner and
// the shared exits directly.
constexpr int Entities = 200;

// Stands with the top-left corner of a 2 x 2 footprint at its cell.
class Depot final : public Object, public PositionSource, public CellOccupier {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Depot>("ExitBenchDepot").Interface<PositionSource>().Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return cell; }
    // The middle of the 2 x 2 block, the corner its four cells share: cell (2, 2) gives (3072,
    // 3072, 0). The spawn offsets in ExitSet count from this point, so -1024 in x lies on the
    // block's left edge.
    Int3Position CenterPosition() const override { return {cell.X() * 1024 + 1024, cell.Y() * 1024 + 1024, 0}; }
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        return {{cell, 0}, {cell + CellOffset(1, 0), 0}, {cell + CellOffset(0, 1), 0}, {cell + CellOffset(1, 1), 0}};
    }
    // Location, centre and taken cells are all worked out from this field on each call, so setting
    // it moves the three together.
    PackedCell cell;
};

class DepotConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Depot>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DepotConfig>("ExitBenchDepotConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Settings final : public DebugTextOverlaySettings {
public:
    bool OverlayEnabled() const override { return true; }
    // The plain loop passes a null font to its text items too, so both sides build their labels
    // alike.
    const TextFace* OverlayFont() const override { return nullptr; }
};

class Overlay final : public ExitOverlaySource {
public:
    const DebugTextOverlaySettings* OverlaySettings() const override { return settings; }
    bool ShowsRingLabels() const override { return true; }
    bool ShowsExitCellLabels() const override { return true; }
    bool ShowsSpawnLines() const override { return true; }
    std::span<const ExitPointConfig* const> Exits() const override { return exits; }
    // The caches belong to the overlay, which lives as long as the static set, so what one walk
    // leaves in them is there for the next iteration.
    ExitOverlayCaches& Caches() override { return caches; }
    const DebugTextOverlaySettings* settings = nullptr;
    std::vector<const ExitPointConfig*> exits;
    ExitOverlayCaches caches;
};

// The overlays hold plain pointers to the settings and exits members of this same object, so a set
// must stay where it was built; a copy would still point into the first one.
struct ExitSet {
    ExitSet() : shown({{"depot", EntityDescriptor::FromConfigs("depot", {std::make_shared<DepotConfig>()})}}, "") {
        ParticipantSetup setup;
        setup.InternalName = "Multi0";
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::make_unique<ParticipantObject>(shown.World(), setup));
        // Taken before the vector is moved into the world. The move hands over ownership but
        // leaves the participant at its address, so the pointer stays good.
        owner = all[0].get();
        shown.World().SetParticipants(std::move(all), owner);
        // One exit on each side of the block, all on the ring around it. The spawn points below
        // lie on the block's edge next to the exit with the same index.
        const CellOffset cells[] = {{-1, 0}, {2, 1}, {0, 2}, {1, -1}};
        const Int3Offset spawns[] = {{-1024, 0, 0}, {1024, 512, 0}, {0, 1024, 0}, {512, -1024, 0}};
        for (int i = 0; i < 4; ++i) {
            exits[i].ExitCell = cells[i];
            exits[i].SpawnOffset = spawns[i];
        }
        TypeIndexedSet none;
        for (int i = 0; i < Entities; ++i) {
            std::shared_ptr<SimEntity> e = shown.World().CreateEntityInWorld("depot", none);
            e->SetOwner(owner);
            // Component 0 is the Depot because the descriptor holds a single config. Fourteen
            // entities go in a row, four cells apart, so the 4 x 4 areas of block and ring touch
            // but never overlap: entity 199 has column 3 and row 14 and stands at (14, 58).
            TypeCast<Depot>(e->Components()[0].get())->cell = PackedCell(2 + (i % 14) * 4, 2 + (i / 14) * 4);
            entities.push_back(e);
            overlays.emplace_back();
            overlays.back().settings = &settings;
            for (const ExitPointConfig& x : exits) overlays.back().exits.push_back(&x);
        }
    }
    // Runs before any member is destroyed, so the entities and overlays still exist while the
    // world is disposed.
    ~ExitSet() { shown.Dispose(); }

    VeltorBench::ShownBenchWorld shown;
    ParticipantObject* owner = nullptr;
    Settings settings;
    ExitPointConfig exits[4];
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::vector<Overlay> overlays;
};

ExitSet& Set() {
    static ExitSet set;
    return set;
}

void BM_ExitOverlayListing(benchmark::State& state) {
    ExitSet& set = Set();
    const SimulationWorld& world = set.shown.World();
    std::size_t count = 0;
    for (auto _ : state) {
        for (int i = 0; i < Entities; ++i) {
            // The shared pointer to the items is a temporary that ends with this statement; only
            // the enumerator is kept for the walk.
            auto walk = std::make_shared<ExitOverlayItems>(set.overlays[i], *set.entities[i], world)->GetEnumerator();
            while (walk->MoveNext()) {
                benchmark::DoNotOptimize(walk->Current().get());
                ++count;
            }
        }
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_ExitOverlayListing)->Name("ExitOverlay.TwoHundredEntities/Ours")->Unit(benchmark::kMicrosecond);

void BM_ExitOverlayPlainLoop(benchmark::State& state) {
    ExitSet& set = Set();
    const GridMap& map = *set.shown.World().Map();
    const ColourLookup& colours = set.settings.OverlayColours();
    // Kept across iterations: clear() destroys the items inside the timed loop but keeps the
    // capacity, so the vector grows only in the first pass.
    std::vector<RenderablePtr> items;
    for (auto _ : state) {
        for (int i = 0; i < Entities; ++i) {
            const SimEntity& e = *set.entities[i];
            const PackedCell at = e.Location();
            const Int3Position centre = e.CenterPosition();
            const ArgbColor colour = e.Owner()->CurrentColour();
            // Filled by the first loop, then read by the ring loop to skip cells already labelled
            // and by the last loop for the line ends.
            PackedCell exitCells[4];
            for (int x = 0; x < 4; ++x) {
                exitCells[x] = at + set.exits[x].ExitCell;
                items.push_back(std::make_shared<WorldTextItem>(nullptr, colours, map.CellCentre(exitCells[x]), 0,
                                                                colour, (exitCells[x] - at).ToString()));
            }
            for (int y = -1; y <= 2; ++y)
                for (int x = -1; x <= 2; ++x) {
                    // Skips the block itself. Of the 16 cells visited 12 are ring, and 4 of those
                    // are exits, so an entity yields 4 + 8 labels and 4 lines, 16 items.
                    if (x >= 0 && x <= 1 && y >= 0 && y <= 1) continue;
                    const PackedCell c = at + CellOffset(x, y);
                    if (std::find(std::begin(exitCells), std::end(exitCells), c) != std::end(exitCells)) continue;
                    items.push_back(std::make_shared<WorldTextItem>(nullptr, colours, map.CellCentre(c), 0,
                                                                    ExitOverlayItems::RingColour, (c - at).ToString()));
                }
            for (int x = 0; x < 4; ++x)
                items.push_back(std::make_shared<GradientLineItem>(centre + set.exits[x].SpawnOffset,
                                                                   map.CellCentre(exitCells[x]), 1.0f, colour));
        }
        benchmark::DoNotOptimize(items.data());
        items.clear();
    }
}
BENCHMARK(BM_ExitOverlayPlainLoop)->Name("ExitOverlay.TwoHundredEntities/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ExitOverlayBench
