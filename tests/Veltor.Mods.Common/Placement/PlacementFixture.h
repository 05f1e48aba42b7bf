#pragma once

// A rules world with a footprint occupancy layer on the world entity and
// helpers that place structures (entities with a footprint at a top-left
// cell) and single-cell units with further components.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"

#include "../Helpers/RulesWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// The centre of a cell of the test map.
inline Int3Position CentreOf(int32_t x, int32_t y) { return Int3Position(x * 1024 + 512, y * 1024 + 512, 0); }

struct PlacementWorld {
    PlacementWorld() { rules.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>()); }

    // Placement rules on the world entity (before Start).
    void UsePlacementRules(bool providerRequired, bool alliesCount) {
        auto config = std::make_shared<PlacementRulesConfig>();
        config->ProviderRequired = providerRequired;
        config->AlliedProvidersCount = alliesCount;
        rules.worldRuleConfigs.push_back(config);
    }
    void Start() {
        rules.Start();
        layer = rules.World().WorldEntity()->GetOrDefault<FootprintOccupancyLayer>();
    }
    SimulationWorld& World() { return rules.World(); }

    // A footprint configuration of the pattern over the size, buildable on grass.
    static std::shared_ptr<FootprintComponentConfig> Footprint(std::string pattern = "x", CellOffset size = {1, 1}) {
        auto config = std::make_shared<FootprintComponentConfig>();
        config->Cells.Clear();
        for (int32_t i = 0; i < size.X * size.Y; ++i)
            config->Cells.Add(CellOffset(i % size.X, i / size.X),
                              *FootprintCellKindOf(pattern[static_cast<std::size_t>(i)]));
        config->PatternSize = size;
        config->BuildableTerrain = {"Grass"};
        return config;
    }
    const EntityDescriptor* Descriptor(const std::string& name) { return rules.lookup->TryGetValue(name); }

    // An entity of the descriptor (added before Start) with its top-left at
    // the cell, in the world.
    SimEntity* Place(const std::string& descriptor, PackedCell topLeft, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<LocationInit>(topLeft));
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = World().CreateEntityInWorld(descriptor, inits);
        rules.kept.push_back(e);
        return e.get();
    }

    RulesWorld rules;
    FootprintOccupancyLayer* layer = nullptr;
};

} // namespace Veltor::Common::Testing
