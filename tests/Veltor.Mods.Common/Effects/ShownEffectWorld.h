#pragma once

// A shown world (16 x 16 cells) for the tests of world effects: the image
// "fx" with the sequences "loop" (4 frames), "once" (3), "bar" (5), "none"
// (no frames) and "long" (6), a participant helper and a switch that lets
// a viewer with its own visibility layer see through the fog.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

struct ShownEffectWorld {
    explicit ShownEffectWorld(const std::function<void(DescriptorTable&)>& moreRules = {})
        : shown(WorldKind::Match, 16, 16, moreRules) {
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("sequences.yaml", "fx:\n"
                                             "    loop:\n        Length: 4\n"
                                             "    once:\n        Length: 3\n"
                                             "    bar:\n        Length: 5\n"
                                             "    none:\n        Length: 0\n"
                                             "    long:\n        Length: 6\n");
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
    }

    SimulationWorld& World() { return shown.renderer->World(); }
    WorldRenderer& Renderer() { return *shown.renderer; }

    template <class Effect>
    Effect* Add(std::unique_ptr<Effect> effect) {
        Effect* raw = effect.get();
        World().AddEffect(std::move(effect));
        return raw;
    }

    bool InWorld(const WorldEffect* effect) {
        for (const std::unique_ptr<WorldEffect>& e : World().Effects())
            if (e.get() == effect) return true;
        return false;
    }

    std::vector<const Object*> Placed() {
        std::vector<const Object*> items;
        for (const Object* item : shown.renderer->Index().PlacedItemsInBox({-1000000, -1000000}, {1000000, 1000000}))
            items.push_back(item);
        return items;
    }

    // Participants by name and mask, each allied only with those its allied
    // mask names; the first one is local. Call once.
    std::vector<ParticipantObject*> Participants(std::vector<std::pair<std::string, uint64_t>> names) {
        std::vector<std::unique_ptr<ParticipantObject>> all;
        std::vector<ParticipantObject*> raw;
        for (auto& [name, mask] : names) {
            ParticipantSetup setup;
            setup.InternalName = name;
            setup.OwnMask = mask;
            all.push_back(std::make_unique<ParticipantObject>(World(), setup));
            raw.push_back(all.back().get());
        }
        World().SetParticipants(std::move(all), raw.front());
        return raw;
    }

    // The participant watches with its own visibility layer, fog on: every
    // cell is hidden, and none explored unless asked.
    VisibilityLayer& ViewThroughFog(ParticipantObject& viewer, bool explored) {
        auto layer = visibilityConfig.Create(*World().Map());
        VisibilityLayer* visibility = layer.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(layer));
        viewer.BuildParticipantEntity(std::move(components));
        visibility->OnWorldLoaded(*viewer.ParticipantEntity(),
                                  [](std::string_view id, int32_t fallback) { return id == "fog" ? 1 : fallback; });
        if (explored) visibility->ExploreAll();
        World().SetViewingParticipant(&viewer);
        return *visibility;
    }

    PresentationFixture shown;
    TestGraphicsContent graphics;
    CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    VisibilityLayerConfig visibilityConfig;
};

} // namespace Veltor::Testing
