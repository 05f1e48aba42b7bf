// A frame of the minimap over a 128 x 128 and a 256 x 256 map with 500
// entities on the radar: its tick (the entity layer cleared and painted
// again) and its draw (the whole sheet uploaded into a recording graphics
// context, which copies it as a GPU upload would, and the three layers
// drawn), against memcpy of the same sheet, the floor of any upload. The
// family's argument is the map's edge.

#if __has_include("TestSupport/Graphics/RecordingGraphics.h")

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignatureConfig.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include "NullDrawTarget.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace MinimapBench {

using namespace Veltor;

constexpr int32_t EntityCount = 500;

// Stands on a cell of its own, spread over the map.
class RadarSpot final : public Object, public PositionSource {
public:
    PackedCell Location() const override { return cell; }
    // The middle of the cell, at 1024 units a cell: cell (2, 3) gives (2560, 3584, 0).
    Int3Position CenterPosition() const override { return {cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0}; }
    static const TypeInfo& StaticType() {
        // Built once, on the first call, and shared by all spots. It names PositionSource so that
        // the engine's type information knows of the interface as well as the class.
        static const TypeInfo& info = TypeInfo::Describe<RadarSpot>("MinimapBenchSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Holds its default until the scene assigns it, since SpotConfig creates the spot without a
    // place.
    PackedCell cell;
};

class SpotConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<RadarSpot>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SpotConfig>("MinimapBenchSpotConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A window of constant size that ignores resizing, so the view does not vary between runs.
struct FixedTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

struct MinimapScene {
    // The engine directory, the batch renderer and the draw target are process-wide, so they are
    // set before anything that may use them is built. The destructor takes them back, which lets
    // the next scene start afresh.
    explicit MinimapScene(int32_t edge) {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        platform.window->graphics.recordVertices = false;
        Common::UiDrawTarget::Install(&drawTarget);
        // Set before the blip descriptor takes the same shared config and before any entity is
        // made from it.
        signature->UseLocation = true;
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        table.Add("blip", EntityDescriptor::FromConfigs("blip", {std::make_shared<SpotConfig>(), signature}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        const std::string bounds = "0,0," + std::to_string(edge) + "," + std::to_string(edge);
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, edge, edge, bounds), nullptr,
                                                       WorldKind::Match);
        // The presenter takes over the world, which from here on is reached through
        // presenter->World().
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, graphics);
        TypeIndexedSet none;
        for (int32_t i = 0; i < EntityCount; ++i) {
            std::shared_ptr<SimEntity> e = presenter->World().CreateEntityInWorld("blip", none);
            // The remainders keep both coordinates between 0 and edge - 1. On the 128 map, entity
            // 1 stands at (37, 53) and entity 4 at (20, 84). Entity 0 stands at (0, 0), which
            // MinimapFrameOurs uses for its check.
            e->Get<RadarSpot>().cell = PackedCell((i * 37) % edge, (i * 53) % edge, 0);
            entities.push_back(e);
        }
        minimap = std::make_shared<Common::MinimapControl>(presenter.get());
        minimap->Bounds = IntRect(0, 0, 256, 256);
        minimap->PlaySound = [](const std::string&) {};
        WidgetArgs args;
        minimap->Initialize(args);
        // Ticks before any timing, so the entity layer is painted by the time the benchmark reads
        // a texel from it.
        for (int i = 0; i < 6; ++i) minimap->Tick();
    }
    // The minimap goes first because it was given a plain pointer to the presenter, and the
    // entities are let go before the presenter is disposed. The process-wide draw target is
    // cleared here because it points at a member that dies right after.
    ~MinimapScene() {
        minimap->Removed();
        minimap.reset();
        entities.clear();
        presenter->Dispose();
        Common::UiDrawTarget::Install(nullptr);
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }
    // A copy would leave the installed draw target pointing into the other scene, and both
    // destructors would undo the same global state.
    MinimapScene(const MinimapScene&) = delete;
    MinimapScene& operator=(const MinimapScene&) = delete;

    // Four bytes a pixel: a sheet of 512 x 512 would give 1,048,576. The width is widened first,
    // so the product is formed in 64 bits.
    int64_t SheetBytes() const {
        const Int2Pair size = minimap->GetSheet()->Size();
        return int64_t{size.X} * size.Y * 4;
    }

    Testing::RecordingPlatform platform;
    Bench::NullDrawTarget drawTarget;
    std::shared_ptr<Common::CellSignatureConfig> signature = std::make_shared<Common::CellSignatureConfig>();
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    // The target and both settings are declared before the presenter that is built with them, so
    // they are destroyed after it.
    FixedTarget target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    std::vector<std::shared_ptr<SimEntity>> entities;
    std::shared_ptr<Common::MinimapControl> minimap;
};

void MinimapFrameOurs(benchmark::State& state) {
    MinimapScene scene(static_cast<int32_t>(state.range(0)));
    // A zero texel at entity 0's cell means that nothing was painted there, and the timing would
    // then cover less work than claimed. After SkipWithError the loop below does not run, so no
    // return is needed.
    if (scene.minimap->TexelAt(2, 0, 0) == 0) state.SkipWithError("The first entity is not on the radar.");
    for (auto _ : state) {
        scene.minimap->Tick();
        scene.minimap->DrawPassA();
        // Without this the list of recorded draws would grow with every frame, and its growth
        // would show up in the time.
        scene.platform.window->graphics.draws.clear();
    }
    state.SetBytesProcessed(state.iterations() * scene.SheetBytes());
}

// The upload floor: the same sheet's bytes copied once.
void MinimapFrameReference(benchmark::State& state) {
    // Builds the full scene only to learn the sheet's size, so the copy covers as many bytes as
    // the minimap's frame.
    MinimapScene scene(static_cast<int32_t>(state.range(0)));
    const std::size_t bytes = static_cast<std::size_t>(scene.SheetBytes());
    // Both blocks are written when they are made, so the cost of touching fresh memory falls
    // before the timing.
    std::vector<uint8_t> source(bytes, 0x5A);
    // Skewed by 16 bytes: two page-aligned blocks would alias and flatter us.
    std::vector<uint8_t> copy(bytes + 16);
    for (auto _ : state) {
        std::memcpy(copy.data() + 16, source.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the copy whose
        // result nobody uses.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * scene.SheetBytes());
}

// Each Arg runs the benchmark once more with that map edge, which arrives as state.range(0).
BENCHMARK(MinimapFrameOurs)->Name("MinimapFrame/Ours")->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinimapFrameReference)->Name("MinimapFrame/Reference")->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace MinimapBench

#endif
