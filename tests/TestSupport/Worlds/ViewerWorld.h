#pragma once

// A world over a small rectangular map (8x8 cells, bounds 1,1 .. 6,6) with
// one participant whose entity carries a visibility layer, for the tests of
// visibility, frozen images and their targets.

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing {

struct ViewerWorld {
    // fog: the match's fog option (the explored map stays off).
    explicit ViewerWorld(bool fog = true, WorldKind kind = WorldKind::Match)
        : map(LoadTestMap(content, 8, 8, "1,1,6,6")), world(kind) {
        ParticipantSetup setup;
        setup.InternalName = "Multi0";
        setup.OwnMask = 1;
        auto owned = std::make_unique<ParticipantObject>(world, setup);
        viewer = owned.get();
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::move(owned));
        world.SetParticipants(std::move(all), viewer);

        auto layer = config.Create(*map);
        visibility = layer.get();
        std::vector<std::unique_ptr<Object>> components;
        components.push_back(std::move(layer));
        viewer->BuildParticipantEntity(std::move(components));
        visibility->OnWorldLoaded(*viewer->ParticipantEntity(), [fog](std::string_view id, int32_t fallback) {
            return id == "fog" ? (fog ? 1 : 0) : fallback;
        });
    }

    SimEntity& ViewerEntity() const { return *viewer->ParticipantEntity(); }
    void Resolve() const { visibility->ResolveDirtyCells(ViewerEntity()); }

    TestMapContent content;
    std::unique_ptr<GridMap> map;
    SimulationWorld world;
    VisibilityLayerConfig config;
    ParticipantObject* viewer = nullptr;
    VisibilityLayer* visibility = nullptr;
};

} // namespace Veltor::Testing
