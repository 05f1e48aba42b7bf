/*
 * Hands one whole-map source to the visibility layers of the participants that qualify, and takes
 * it back. The event handlers lead to AddToAll or RemoveFromAll, which walk the world's
 * participants and call AddTo or RemoveFrom for each. The component's own address is the key under
 * which a layer holds the source, so nothing is recorded here about who received it.
 */
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Visibility/SightSourceKind.h"

namespace Veltor::Common {

namespace {

// None once the participant's entity is destroyed: while the world is
// disposed the participants' entities may go before this one, and a
// destroyed entity refuses lookups.
VisibilityLayer* MapVisibilitySourceComponentLayerOf(const ParticipantObject& participant) {
    SimEntity* own = participant.ParticipantEntity();
    return own == nullptr || own->Destroyed() ? nullptr : own->GetOrDefault<VisibilityLayer>();
}

} // namespace

MapVisibilitySourceComponent::MapVisibilitySourceComponent(const MapVisibilitySourceComponentConfig& config)
    : ConditionalComponentOf<MapVisibilitySourceComponentConfig>(&config), kind_(SightSourceKind(config.VisionKind)) {}

bool MapVisibilitySourceComponent::AppliesTo(const SimEntity& entity, const ParticipantObject& participant) const {
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    // Every bit of the stance must lie in the mask. With ValidRelations 4, an ally gives 4 & ~4 =
    // 0 and passes, while an enemy gives 1 & ~4 = 1 and does not.
    return (static_cast<int32_t>(owner->StanceToward(&participant)) & ~Config().ValidRelations) == 0;
}

void MapVisibilitySourceComponent::AddTo(SimEntity& entity, ParticipantObject& participant,
                                         std::span<const MapCoord> cells) {
    if (!AppliesTo(entity, participant)) return;
    VisibilityLayer* layer = MapVisibilitySourceComponentLayerOf(participant);
    // A layer that already holds the source is left alone, so a repeated call changes nothing; to
    // give it other cells the source has to be removed first.
    if (layer != nullptr && !layer->HasSource(this)) layer->AddSource(this, kind_, cells);
}

void MapVisibilitySourceComponent::RemoveFrom(SimEntity&, ParticipantObject& participant) {
    // There is no test for a held source, so RemoveSource is also called for participants that
    // never got it.
    if (VisibilityLayer* layer = MapVisibilitySourceComponentLayerOf(participant)) layer->RemoveSource(this);
}

std::vector<MapCoord> MapVisibilitySourceComponent::MapCells(const SimEntity& entity) {
    std::vector<MapCoord> cells;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) return cells;
    for (MapCoord mc : map->AllCells().MapCoords()) cells.push_back(mc);
    return cells;
}

// Does nothing unless the component is enabled and InWorld() already holds, so enabling it outside
// the world leaves the registration to AddedToWorld. The cell list is built once for all
// participants and lives only for this call; without a map an empty source is still registered.
void MapVisibilitySourceComponent::AddToAll(SimEntity& entity) {
    if (IsDisabled() || !entity.InWorld()) return;
    const std::vector<MapCoord> cells = MapCells(entity);
    for (ParticipantObject* participant : entity.World().Participants()) AddTo(entity, *participant, cells);
}

void MapVisibilitySourceComponent::RemoveFromAll(SimEntity& entity) {
    for (ParticipantObject* participant : entity.World().Participants()) RemoveFrom(entity, *participant);
}

void MapVisibilitySourceComponent::AddedToWorld(SimEntity& entity) { AddToAll(entity); }

void MapVisibilitySourceComponent::RemovedFromWorld(SimEntity& entity) { RemoveFromAll(entity); }

void MapVisibilitySourceComponent::Disposing(SimEntity& entity) { RemoveFromAll(entity); }

void MapVisibilitySourceComponent::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject*) {
    // While disabled nothing is registered: either OnDisabled withdrew the source or it was not
    // added at all.
    if (IsDisabled()) return;
    RemoveFromAll(entity);
    AddToAll(entity);
}

void MapVisibilitySourceComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    AddToAll(entity);
}

void MapVisibilitySourceComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    RemoveFromAll(entity);
}

const TypeInfo& MapVisibilitySourceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapVisibilitySourceComponent>("MapVisibilitySourceComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
