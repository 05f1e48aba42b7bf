/*
 * Builds what a cell layer needs in order to draw, in the order the parts depend on each other:
 * engine folders, quad renderer, sequences, descriptors, map, and last the world renderer, which
 * takes over the world. The destructor takes the shared parts down in the reverse order. The
 * folders and the installed renderer belong to the whole process, so only one such world may live
 * at a time.
 */
#pragma once

// A shown square map world for the cell layer benchmarks: the quad renderer
// installed over a recording platform (vertices not kept), a sequence cache
// over the given sequences text, and a world renderer in a 1024 x 768
// window. A benchmark derives from it and disposes its own layers in its
// destructor, before this one disposes the renderer.

#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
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
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/Terrain/LayerSequences.h"

#include <memory>
#include <string>

namespace VeltorBench {

struct LayerBenchWorld {
    struct WindowTarget final : Veltor::WorldRenderTarget {
        Veltor::Int2Pair WindowSize() const override { return {1024, 768}; }
        void ResizeWorldBuffer(Veltor::Int2Pair) override {}
    };

    LayerBenchWorld(const std::string& sequencesText, int32_t edge, const Veltor::Testing::CellData& cells = {}) {
        using namespace Veltor;
        // The reset comes first, since after the next line it would drop the override again.
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        platform.window->graphics.recordVertices = false;
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        // The text is stored under the name listed in sequenceFiles, so the two strings have to
        // match.
        graphics.files.Set("sequences.yaml", sequencesText);
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        table.Add("world", EntityDescriptor::FromConfigs("world", {}));
        descriptors = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        // An edge of 128 gives "0,0,128,128", the full size of the map.
        const std::string bounds = "0,0," + std::to_string(edge) + "," + std::to_string(edge);
        auto world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, edge, edge, bounds, cells),
                                                       nullptr, WorldKind::Match);
        presenter = std::make_unique<WorldRenderer>(std::move(world), target, viewSettings, graphicsSettings);
    }
    // Runs after the derived destructor, while platform and the other members still exist. The
    // uninstall cannot be left out: GuardedBenchmark counts a run that leaves the renderer
    // installed as failed.
    ~LayerBenchWorld() {
        presenter->Dispose();
        Veltor::QuadBatchRenderer::Uninstall();
        Veltor::PlatformPaths::ResetForTesting();
    }
    // graphics holds the address of this object's own loader, so a copy would point into the
    // original.
    LayerBenchWorld(const LayerBenchWorld&) = delete;
    LayerBenchWorld& operator=(const LayerBenchWorld&) = delete;

    // The presenter owns the world, so the reference is good only as long as the presenter is.
    Veltor::SimulationWorld& World() { return presenter->World(); }

    Veltor::Testing::RecordingPlatform platform;
    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::LayerSequenceLoader loader;
    std::unique_ptr<Veltor::SequenceCache> sequences;
    Veltor::ReadOnlyLookup::Table table;
    std::unique_ptr<Veltor::ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    WindowTarget target;
    Veltor::ViewSizeDefaults viewSettings;
    Veltor::GraphicsSettings graphicsSettings;
    std::unique_ptr<Veltor::WorldRenderer> presenter;
};

} // namespace VeltorBench
