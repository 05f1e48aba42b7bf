/*
 * Works out a placed entity's cells and centre once, in the constructor, and then registers the
 * entity with the world as it comes and goes. AddedToWorld and RemovedFromWorld mirror each other
 * on the world's indexes and on the occupancy layer, if there is one. The refresh settings decide
 * which events pass the footprint's cells on to the world entity's listeners.
 */
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintListener.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

namespace Veltor::Common {

FootprintComponent::FootprintComponent(EntityInitContext& context, const FootprintComponentConfig* config)
    : config_(config), entity_(&context.Entity()), layer_(nullptr) {
    if (config == nullptr) throw NullReferenceError("A footprint needs its configuration.");
    SimulationWorld& world = context.World();
    // The layer is optional: without a world entity, or with one that lacks the layer, the pointer
    // stays null and the later calls skip it.
    if (SimEntity* worldEntity = world.WorldEntity()) layer_ = worldEntity->GetOrDefault<FootprintOccupancyLayer>();
    // Must be set before the enumerations below, which place the pattern on it.
    topLeft_ = context.Get<LocationInit>().Value();
    for (PackedCell c : EnumerateOccupiedFootprintCells(*config, topLeft_)) occupiedCells_.emplace_back(c, 0);
    for (PackedCell c : FootprintCellsOfKind(*config, topLeft_, FootprintCellKind::Solid))
        solidCells_.emplace_back(c, 0);
    markedCells_ = EnumerateMarkedFootprintCells(*config, topLeft_).ToVector();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("A footprint needs a world with a map.");
    centre_ = map->CellCentre(topLeft_) + FootprintCentreOffset(*config, world);
}

void FootprintComponent::AddedToWorld(SimEntity& entity) {
    // Listeners are told first, so during this refresh the entity has not yet been added to the
    // indexes or the layer by this method.
    if (config_->RefreshOnAdded) NotifyFootprintListeners();
    entity.World().AddToIndexes(entity, this);
    if (layer_ != nullptr) layer_->Add(entity, EnumerateFootprintCells(*config_, entity.Location()));
}

void FootprintComponent::RemovedFromWorld(SimEntity& entity) {
    entity.World().RemoveFromIndexes(entity, this);
    // The layer clears only the cells it is given, so this enumeration has to match the one in
    // AddedToWorld or entries would stay behind.
    if (layer_ != nullptr) layer_->Remove(entity, EnumerateFootprintCells(*config_, entity.Location()));
}

void FootprintComponent::OnSecondNotification() {
    if (config_->RefreshOnSecondEvent) NotifyFootprintListeners();
}

void FootprintComponent::OnCompletion(SimEntity& entity) {
    if (config_->RefreshOnCompletion) NotifyFootprintListeners();
    SoundPlayer* sound = SoundPlayer::Current();
    // Without a sound player only the sounds are skipped; the listeners have already been told.
    if (sound == nullptr) return;
    for (const std::string& name : config_->CompletionSounds)
        sound->PlayToParticipantAt(false, entity.Owner(), name, entity.CenterPosition());
}

void FootprintComponent::NotifyFootprintListeners() {
    SimEntity* worldEntity = entity_->World().WorldEntity();
    if (worldEntity == nullptr) return;
    for (FootprintListener& listener : worldEntity->All<FootprintListener>())
        for (PackedCell c : EnumerateFootprintCells(*config_, entity_->Location())) listener.RefreshCell(c);
}

const TypeInfo& FootprintComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintComponent>("FootprintComponent")
                                      .Interface<PositionSource>()
                                      .Interface<CellOccupier>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
