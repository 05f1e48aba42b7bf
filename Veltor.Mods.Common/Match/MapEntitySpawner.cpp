/*
 * Creates the entities placed in a map, in two passes. The first reads every entry, settles its
 * owner and adds the setup markers; the second asks the vetoes and creates what none refuses,
 * recording each new entity under its map name. An error in the first pass therefore ends the call
 * before anything has been created.
 */
#include "Veltor.Mods.Common/Match/MapEntitySpawner.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MapEntitySpawnerConfig.h"
#include "Veltor.Mods.Common/Match/MapEntityVeto.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// Compares internal names, the same kind of name that a placement's owner value carries.
bool IsParticipantName(const SimulationWorld& world, const std::string& name) {
    for (const ParticipantObject* p : world.Participants())
        if (p->InternalName() == name) return true;
    return false;
}

} // namespace

void MapEntitySpawner::SpawnMapEntities(SimulationWorld& world) {
    const GridMap* map = world.Map();
    SimEntity* worldEntity = world.WorldEntity();
    // Without a map or a world entity there is nothing to place or no one to ask, so the call does
    // nothing.
    if (map == nullptr || worldEntity == nullptr) return;

    // Vetoes come from the world entity first, then from the participant entity of its owner, if
    // there is one. They are asked in that order.
    std::vector<MapEntityVeto*> vetoes;
    for (MapEntityVeto& veto : worldEntity->All<MapEntityVeto>()) vetoes.push_back(&veto);
    ParticipantObject* worldOwner = worldEntity->Owner();
    if (SimEntity* ownerEntity = worldOwner == nullptr ? nullptr : worldOwner->ParticipantEntity())
        for (MapEntityVeto& veto : ownerEntity->All<MapEntityVeto>()) vetoes.push_back(&veto);

    // Every placement is read and its owner settled before the first entity
    // is made, so a bad one leaves the world as it was.
    std::vector<std::pair<std::string, EntityInitValues>> placements;
    const TypeRegistry& initTypes = map->Content().ObjectTypes();
    for (const TextEntry& entry : map->EntityEntries.Entries()) {
        std::string name(entry.Key().View());
        EntityInitValues definition = EntityInitValues::FromNode(entry.Node(), initTypes);
        const OwnerInit* owner = definition.GetOrDefault<OwnerInit>();
        // One ownerless entry stops the whole call, not just that placement.
        if (owner == nullptr)
            throw InvalidOperationError(
                fmt::format("The map's entity '{}' ({}) has no owner.", name, definition.TypeName));
        // If an entry belongs to X and no participant has that internal name, the world's owner
        // takes the entity.
        if (!IsParticipantName(world, owner->InternalName)) {
            if (worldOwner == nullptr)
                throw InvalidOperationError(fmt::format(
                    "The map's entity '{}' belongs to '{}', who does not play, and the world has no owner to take it.",
                    name, owner->InternalName));
            // The old owner is removed before the new one is added, so the definition carries a
            // single owner. The local owner pointer must not be used after this.
            definition.RemoveAll<OwnerInit>();
            definition.Add(std::make_shared<OwnerInit>(*worldOwner));
        }
        // Both markers are added before the vetoes run, so a veto sees the definition just as it
        // will be used for creation.
        definition.Add(std::make_shared<PlacedAtSetupMarker>());
        definition.Add(std::make_shared<WorldSetupMarker>());
        placements.emplace_back(std::move(name), std::move(definition));
    }

    for (auto& [name, definition] : placements) {
        bool refused = false;
        for (MapEntityVeto* veto : vetoes)
            if (veto->Refuses(world, definition)) {
                refused = true;
                // The first refusal settles it; later vetoes are not asked about this placement.
                break;
            }
        if (refused) continue;
        std::shared_ptr<SimEntity> entity = world.CreateEntityFromReference(true, definition);
        // Ends up as the ID of the last entity created, not of the last entry. If A and B are
        // created and C is refused, it stays at B's.
        lastSpawnedId_ = static_cast<int32_t>(entity->ID());
        spawned_.Set(name, std::move(entity));
    }
}

// The listed interface declares the spawner as a listener for the loading of the world.
const TypeInfo& MapEntitySpawner::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapEntitySpawner>("MapEntitySpawner").Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> MapEntitySpawnerConfig::Create(EntityInitContext&) const {
    // The configuration has no settings of its own, so nothing is passed on.
    return std::make_unique<MapEntitySpawner>();
}

const TypeInfo& MapEntitySpawnerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapEntitySpawnerConfig>("MapEntitySpawnerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
