// A 64 x 64 grid of wall pieces, each a connected body joined to its four
// neighbours. Each step takes one piece out of the grid (or puts it back):
// ours marks the pieces around it and runs every piece's per-tick update,
// which recomputes only the marked ones; the reference recomputes every
// piece's mask.

#if __has_include("TestSupport/Worlds/DescriptorMapContent.h") && __has_include("TestSupport/Worlds/MapFixtures.h")

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

#include "BenchWorld.h"
#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ConnectedBodyBenchDetail {

using namespace Veltor;
using Veltor::Common::ConnectedBody;

// Times two ways of bringing wall masks up to date after one cell changes. WallGrid builds the
// world, puts a GridIndex on its world entity and fills that index by hand, so taking a piece out
// is a plain edit of one cell's list. Each benchmark owns its own grid; an iteration toggles the
// middle piece, updates the bodies in piece order and adds up their masks. Side sets the map size,
// the row length of the index and the item count, so these stay in step.
constexpr int32_t Side = 64;

class PieceSpot final : public Object, public PositionSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PieceSpot>("ConnectedBodyBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return cell; }
    // A cell is 1024 units wide and the centre lies 512 in, so cell (3, 2) gives (3584, 2560, 0).
    Int3Position CenterPosition() const override {
        return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
    }
    // Set by WallGrid after the entity has been created; until then the piece reports the default
    // cell.
    PackedCell cell{};
};

// The entities of each cell of the map, kept by the benchmark.
class GridIndex final : public Object, public CellIndexService {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<GridIndex>("ConnectedBodyBenchIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // The four registration calls do nothing, so the lists change only where the benchmark edits
    // them and a piece cannot be entered twice.
    void AddOccupant(SimEntity&, Object*) override {}
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity&, Object*) override {}
    void RemoveBounds(SimEntity&, Object*) override {}
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        // Neighbours of border pieces can lie off the grid. Without this test (64, 0) would read
        // index 64, which belongs to cell (0, 1), and (-1, 0) would index before the start.
        if (cell.X() < 0 || cell.Y() < 0 || cell.X() >= Side || cell.Y() >= Side) return {};
        return cells[static_cast<std::size_t>(cell.Y() * Side + cell.X())];
    }
    std::vector<SimEntity*> EntitiesInBox(Int3Position, Int3Position) const override { return {}; }
    // One list per cell, row by row: cell (2, 1) is at 1 * 64 + 2 = 66. The pointers do not own
    // their entities; WallGrid's pieces do.
    std::vector<std::vector<SimEntity*>> cells = std::vector<std::vector<SimEntity*>>(Side * Side);
};

class BenchSequences final : public Object, public Common::ImpactSpriteSequences {
public:
    // The cache is borrowed and dereferenced without a test, so it must exist before the world
    // entity is made and outlive it.
    explicit BenchSequences(const SequenceCache* cache) : cache_(cache) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<BenchSequences>("ConnectedBodyBenchSequences")
                                          .Interface<Common::ImpactSpriteSequences>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    const SequenceCache& Sequences() const override { return *cache_; }

private:
    const SequenceCache* cache_;
};

// Makes a component from a stored function and ignores the init context. Being a template on T, it
// gets separate type information for each component it makes.
template <class T>
class MadeWith final : public ComponentConfig {
public:
    explicit MadeWith(std::function<std::unique_ptr<Object>()> make) : make_(std::move(make)) {}
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return make_(); }
    static const TypeInfo& StaticType() {
        // T's own name is part of the description, which keeps the instances apart. The template
        // keyword below is needed because the call depends on T.
        static const TypeInfo& info = TypeInfo::Describe<MadeWith>("ConnectedBodyBench." + T::StaticType().Name())
                                          .template Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<std::unique_ptr<Object>()> make_;
};

struct WallGrid {
    struct Target final : WorldRenderTarget {
        Int2Pair WindowSize() const override { return {1024, 768}; }
        void ResizeWorldBuffer(Int2Pair) override {}
    };

    // The order matters: the sequence cache and the descriptor table come before the lookup, the
    // lookup before the map content, and that before the world, whose entities are made from them.
    WallGrid() {
        files.sequenceLoader = &loader;
        files.sequenceFiles = {"sequences.yaml"};
        files.files.Set("sequences.yaml", "wall:\n    idle:\n        Length: 16\n");
        sequences = std::make_unique<SequenceCache>(files.Files(), files, nullptr, nullptr);
        auto spriteBody = std::make_shared<Common::SpriteBodyConfig>();
        // Has to match the top-level key in the sequence text above.
        spriteBody->Image = "wall";
        auto body = std::make_shared<Common::ConnectedBodyConfig>();
        table.Add("world",
                  EntityDescriptor::FromConfigs(
                      "world", {std::make_shared<MadeWith<BenchSequences>>(
                                    [this] { return std::make_unique<BenchSequences>(sequences.get()); }),
                                std::make_shared<MadeWith<GridIndex>>([] { return std::make_unique<GridIndex>(); })}));
        table.Add("wall", EntityDescriptor::FromConfigs(
                              "wall", {std::make_shared<VeltorBench::BenchConfig<PieceSpot>>(), spriteBody, body}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        // The bounds are written out as text and do not follow Side; change both together.
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, Side, Side, "0,0,64,64"), nullptr,
                                                       WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, graphics);
        // Used below without a null test, so the "world" descriptor must keep its GridIndex part.
        index = presenter->World().WorldEntity()->GetOrDefault<GridIndex>();
        for (int32_t y = 0; y < Side; ++y)
            for (int32_t x = 0; x < Side; ++x) {
                std::shared_ptr<SimEntity> piece = presenter->World().CreateEntity(false, "wall", TypeIndexedSet{});
                piece->Get<PieceSpot>().cell = PackedCell(x, y);
                index->cells[static_cast<std::size_t>(y * Side + x)].push_back(piece.get());
                bodies.push_back(&piece->Get<ConnectedBody>());
                pieces.push_back(std::move(piece));
            }
        // Waits until the index is full. Inside the loop above, piece (0, 0) would be updated
        // before (1, 0) had been entered.
        for (std::size_t i = 0; i < pieces.size(); ++i) bodies[i]->UpdateAdjacency(*pieces[i]);
    }
    // Runs while the members are still alive, so the world is disposed of before the sequences,
    // settings and target it was built with.
    ~WallGrid() { presenter->Dispose(); }

    // Takes the middle piece out of its cell, or puts it back.
    SimEntity& Toggle() {
        // Index 32 * 64 + 32 = 2080, cell (32, 32), well inside the grid, so it has four
        // neighbours. Pieces and index cells share this numbering because the constructor fills
        // both row by row.
        SimEntity& middle = *pieces[static_cast<std::size_t>(Side / 2 * Side + Side / 2)];
        std::vector<SimEntity*>& cell = index->cells[static_cast<std::size_t>(Side / 2 * Side + Side / 2)];
        // The cell holds this one piece or nothing, so successive calls alternate between removing
        // it and putting it back.
        if (cell.empty())
            cell.push_back(&middle);
        else
            cell.clear();
        return middle;
    }
    // Reads each body's result after the updates, so both benchmarks pay the same for reading and
    // have a value to keep.
    int64_t Masks() const {
        int64_t sum = 0;
        for (const ConnectedBody* body : bodies) sum += body->Adjacency();
        return sum;
    }

    // Members are destroyed in reverse order, so keep the presenter below what it was built from.
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    Target target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    Testing::TestGraphicsContent files;
    Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    std::unique_ptr<WorldRenderer> presenter;
    GridIndex* index = nullptr;
    std::vector<std::shared_ptr<SimEntity>> pieces;
    std::vector<ConnectedBody*> bodies;
};

void BM_UpdateMarked(benchmark::State& state) {
    WallGrid grid;
    int64_t sum = 0;
    for (auto _ : state) {
        // The index is changed before the neighbours are marked, and both happen before the
        // updates read it. The removed piece still knows its cell, which is how its surroundings
        // can be found.
        ConnectedBody::NotifyNeighbours(grid.Toggle());
        // Visits the unmarked pieces too, so the cost of passing over them is part of the time.
        for (std::size_t i = 0; i < grid.pieces.size(); ++i) grid.bodies[i]->UpdateAdjacency(*grid.pieces[i]);
        sum += grid.Masks();
    }
    benchmark::DoNotOptimize(sum);
    // Counts 4096 pieces per iteration, the same as the reference, which makes the two rates
    // comparable.
    state.SetItemsProcessed(state.iterations() * Side * Side);
}

void BM_RecomputeAll(benchmark::State& state) {
    WallGrid grid;
    int64_t sum = 0;
    for (auto _ : state) {
        grid.Toggle();
        for (std::size_t i = 0; i < grid.pieces.size(); ++i) {
            // Marking each body just before its update forces the recomputation that the other
            // benchmark avoids for unmarked pieces.
            grid.bodies[i]->MarkDirty();
            grid.bodies[i]->UpdateAdjacency(*grid.pieces[i]);
        }
        sum += grid.Masks();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Side * Side);
}

// Both names share the part before the slash, so one filter on it runs the pair.
BENCHMARK(BM_UpdateMarked)->Name("ConnectedBody.UpdateAdjacency.OneRemoved/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeAll)->Name("ConnectedBody.UpdateAdjacency.OneRemoved/Reference")->Unit(benchmark::kMicrosecond);

} // namespace ConnectedBodyBenchDetail

#endif
