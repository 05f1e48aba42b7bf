// A frame of a 256 x 256 cell layer whose view shows every row and whose
// cells changed in one row of ten: the layer's Draw (uploading the 26 dirty
// rows into a recording graphics context, which copies them as a GPU upload
// would, and issuing the one draw), against memcpy of the same rows, the
// floor of any upload.

#if __has_include("TestSupport/Graphics/RecordingGraphics.h")

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace CellSpriteLayerBench {

using namespace Veltor;

constexpr int32_t Edge = 256;
constexpr int32_t RowStep = 10; // one dirty row in ten: 26 rows

// The window is as large as the whole map at zoom 1 with cells of 60 x 30: 256 * 60 = 15360 by 256
// * 30 = 7680 pixels. That is what keeps every row in view.
struct WholeMapTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {Edge * 60, Edge * 30}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The constructor builds a chain in which each part takes the one before: table, lookup, map
// content, world, renderer, layer. Members are declared in an order that destroys users before
// what they use.
struct LayerBench {
    LayerBench() {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        // The renderer is installed globally and built on this fixture's platform, so the
        // destructor uninstalls it while the platform member still exists.
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        platform.window->graphics.recordVertices = false;
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        // The 256s in the text are not derived from Edge and must be changed along with it.
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, Edge, Edge, "0,0,256,256"),
                                                       nullptr, WorldKind::Match);
        // The renderer takes over the world, so from here on it is reached through
        // presenter->World().
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, graphics);
        presenter->Viewport().SetZoom(1.0f);
        // Half the window size, (7680, 3840), so the view covers the map from edge to edge.
        presenter->Viewport().SetCentre(Int2Pair(Edge * 30, Edge * 15));
        layer = std::make_unique<CellSpriteLayer>(presenter->World(), *presenter, tile, 1, true);
        // Every cell is filled and drawn once here, so the first full upload falls outside the
        // timing and later draws have only the touched rows to upload.
        for (int32_t v = 0; v < Edge; ++v)
            for (int32_t u = 0; u < Edge; ++u) layer->UpdateSprite(PackedCell(u, v), &tile, nullptr, false, 1.0f, 1.0f);
        layer->Draw(presenter->Viewport());
    }
    // Runs in reverse of construction: the layer goes before the renderer it was built from, and
    // the path override ends with the fixture.
    ~LayerBench() {
        layer->Dispose();
        presenter->Dispose();
        QuadBatchRenderer::Uninstall();
        PlatformPaths::ResetForTesting();
    }

    Testing::RecordingPlatform platform;
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    WholeMapTarget target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> presenter;
    // Must stay above tile, whose initialiser uses it; members are initialised in declaration
    // order, and both are ready before the constructor body needs them.
    std::shared_ptr<Sheet> sheet = Sheet::CreateSquare(Sheet::FullColourKind, 64);
    SpriteFrame tile = SpriteFrame::CreateDefaultOffset(sheet, Int2Pair(0, 0), Int2Pair(60, 30), 4, 1.0f);
    std::unique_ptr<CellSpriteLayer> layer;
};

void BM_LayerDraw(benchmark::State& state) {
    LayerBench bench;
    Viewport& view = bench.presenter->Viewport();
    for (auto _ : state) {
        // Touching one cell is enough to make its row dirty. The rows are 0, 10 and so on to 250,
        // and the column v is valid too because the map is square.
        for (int32_t v = 0; v < Edge; v += RowStep)
            bench.layer->UpdateSprite(PackedCell(v, v), &bench.tile, nullptr, false, 1.0f, 1.0f);
        bench.layer->Draw(view);
        // The recorded draws are dropped after each frame so that the list does not grow with the
        // number of iterations.
        bench.platform.window->graphics.draws.clear();
    }
    // The division rounds up: (256 + 9) / 10 = 26 rows, each of 256 cells with 4 vertices. Whole
    // rows count, though one cell in each changed; BM_RowMemcpy uses the same formula, so the
    // rates compare directly.
    state.SetBytesProcessed(state.iterations() * ((Edge + RowStep - 1) / RowStep) * Edge * 4 *
                            static_cast<int64_t>(sizeof(SpriteVertex)));
}

void BM_RowMemcpy(benchmark::State& state) {
    const std::size_t row = static_cast<std::size_t>(Edge) * 4;
    std::vector<SpriteVertex> source(row * Edge, SpriteVertex(1, 2, 3, 0, 0, 0, 0, 2u, 1, 1, 1, 1));
    // The target starts 4 vertices in: two page-aligned blocks at the same
    // offsets make every copy an order of magnitude slower (4K aliasing),
    // which would flatter the layer.
    constexpr std::size_t Skew = 4;
    // The extra Skew vertices make room for the shift, so that the last row still ends inside the
    // buffer.
    std::vector<SpriteVertex> target(row * Edge + Skew);
    for (auto _ : state) {
        for (int32_t v = 0; v < Edge; v += RowStep)
            std::memcpy(target.data() + Skew + row * v, source.data() + row * v, row * sizeof(SpriteVertex));
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume the copied memory is read, so it cannot drop the copies as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ((Edge + RowStep - 1) / RowStep) * Edge * 4 *
                            static_cast<int64_t>(sizeof(SpriteVertex)));
}

BENCHMARK(BM_LayerDraw)->Name("CellSpriteLayer.Draw.256x256.Dirty10/Ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowMemcpy)->Name("CellSpriteLayer.Draw.256x256.Dirty10/Reference")->Unit(benchmark::kMicrosecond);

} // namespace CellSpriteLayerBench

#endif
