/*
 * Builds a presented world in one constructor, from descriptor table to lookup, map content,
 * simulation world and renderer, and then a sequence cache from in-memory text. The renderer owns
 * the world, which callers reach through World(). Members are declared so that what the renderer
 * and the cache are built from exists before them and is destroyed after them. Dispose shuts the
 * renderer down once, at the latest from the destructor, while all members still exist.
 */
#pragma once

// A shown world for the presentation benchmarks: a 64 x 64 map world of the
// given descriptors (a "world" descriptor is added), presented in a
// 1024 x 768 window, with a sequence cache over the given sequences text.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VeltorBench {

struct ShownBenchWorld {
    // Reports a fixed window size and ignores buffer resizes, so no real window is needed.
    struct WindowTarget final : Veltor::WorldRenderTarget {
        Veltor::Int2Pair WindowSize() const override { return {1024, 768}; }
        void ResizeWorldBuffer(Veltor::Int2Pair) override {}
    };

    ShownBenchWorld(std::vector<std::pair<std::string, std::shared_ptr<Veltor::EntityDescriptor>>> kinds,
                    const std::string& sequencesText) {
        table.Add("world", Veltor::EntityDescriptor::FromConfigs("world", {}));
        for (auto& [name, descriptor] : kinds) table.Add(name, std::move(descriptor));
        // The table has to be complete here, and the lookup has to exist before the content, which
        // is built from it.
        descriptors = std::make_unique<Veltor::ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*descriptors, "TileSize: 60,30\n");
        auto world = std::make_unique<Veltor::SimulationWorld>(
            Veltor::Testing::LoadTestMap(*content, 64, 64, "0,0,64,64"), nullptr, Veltor::WorldKind::Match);
        presenter = std::make_unique<Veltor::WorldRenderer>(std::move(world), target, viewSettings, graphics);
        // Points into this object, which is never copied or moved: the unique pointers rule out
        // copying and the declared destructor leaves no implicit move.
        files.sequenceLoader = &loader;
        files.sequenceFiles = {"sequences.yaml"};
        files.files.Set("sequences.yaml", sequencesText);
        sequences = std::make_unique<Veltor::SequenceCache>(files.Files(), files, nullptr, nullptr);
    }
    ~ShownBenchWorld() { Dispose(); }
    // Once; a benchmark whose members the presenter's entities reach calls
    // it from its own destructor, before they go.
    void Dispose() {
        if (disposed_) return;
        // Set before the call, so a second call returns at once, such as the destructor's after an
        // early Dispose.
        disposed_ = true;
        presenter->Dispose();
    }

    Veltor::SimulationWorld& World() { return presenter->World(); }

    Veltor::ReadOnlyLookup::Table table;
    std::unique_ptr<Veltor::ReadOnlyLookup> descriptors;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    WindowTarget target;
    Veltor::ViewSizeDefaults viewSettings;
    Veltor::GraphicsSettings graphics;
    std::unique_ptr<Veltor::WorldRenderer> presenter;
    Veltor::Testing::TestGraphicsContent files;
    Veltor::Testing::CountedLoader loader;
    // Declared after the files and the loader it draws on, so it is destroyed before them.
    std::unique_ptr<Veltor::SequenceCache> sequences;

private:
    bool disposed_ = false;
};

} // namespace VeltorBench
