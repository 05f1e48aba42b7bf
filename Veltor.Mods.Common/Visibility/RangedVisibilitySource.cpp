/*
 * Keeps one ranged source registered with the participants' visibility layers and renews it when
 * the entity's cell, its range or its owner changes. The handlers lead to Update, which compares,
 * withdraws and registers; only RemovedFromWorld withdraws directly. The list cells_ doubles as
 * the record that a registration exists, and an empty lastCell_ forces the next Update in the
 * world to start anew.
 */
#include "Veltor.Mods.Common/Visibility/RangedVisibilitySource.h"

#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

namespace Veltor::Common {

namespace {

VisibilityLayer* RangedVisibilitySourceLayerOf(const ParticipantObject& participant) {
    SimEntity* own = participant.ParticipantEntity();
    // A world being taken down destroys the participants' entities first.
    return own == nullptr || own->Destroyed() ? nullptr : own->GetOrDefault<VisibilityLayer>();
}

} // namespace

RangedVisibilitySource::RangedVisibilitySource(const RangedVisibilitySourceConfig& config, VisionSourceKind kind)
    : ConditionalComponentOf<RangedVisibilitySourceConfig>(&config), kind_(kind) {}

// A disabled source has range 0, so Update sees enabling and disabling as an ordinary change of
// range.
int32_t RangedVisibilitySource::Range() const { return IsDisabled() ? 0 : Config().Range; }

void RangedVisibilitySource::AddTo(SimEntity&, ParticipantObject& participant, std::span<const MapCoord> cells) {
    if (VisibilityLayer* layer = RangedVisibilitySourceLayerOf(participant); layer != nullptr)
        layer->AddSource(this, kind_, cells);
}

void RangedVisibilitySource::RemoveFrom(SimEntity&, ParticipantObject& participant) {
    if (VisibilityLayer* layer = RangedVisibilitySourceLayerOf(participant); layer != nullptr)
        layer->RemoveSource(this);
}

void RangedVisibilitySource::Withdraw(SimEntity& entity) {
    // An empty list means nothing was registered, so the participants need not be visited.
    if (!cells_.empty())
        for (ParticipantObject* participant : entity.World().Participants()) RemoveFrom(entity, *participant);
    cells_.clear();
}

void RangedVisibilitySource::Update(SimEntity& entity) {
    if (!inWorld_) return;
    const PackedCell cell = entity.Location();
    const int32_t range = Range();
    // Movement inside one cell is ignored, so the cells stay measured from the centre at the last
    // renewal.
    if (lastCell_ && *lastCell_ == cell && range == lastRange_) return;
    lastCell_ = cell;
    lastRange_ = range;
    // Must come before cells_ is refilled, as Withdraw reads it to decide whether there is
    // anything to take back. Going from a positive range to disabled ends at the next line, with
    // the old source gone and cells_ empty.
    Withdraw(entity);
    if (range <= 0 || entity.World().Map() == nullptr) return;
    for (MapCoord mc :
         CellsWithinRangeAndHeight(*entity.World().Map(), entity.CenterPosition(), Config().MinRange, range, -1))
        cells_.push_back(mc);
    if (cells_.empty()) return;
    for (ParticipantObject* participant : entity.World().Participants()) AddTo(entity, *participant, cells_);
}

void RangedVisibilitySource::AddedToWorld(SimEntity& entity) {
    inWorld_ = true;
    lastCell_.reset();
    Update(entity);
}

// Once inWorld_ is clear, enabling, disabling or a change of owner registers nothing; AddedToWorld
// then goes by the state it finds on return.
void RangedVisibilitySource::RemovedFromWorld(SimEntity& entity) {
    Withdraw(entity);
    inWorld_ = false;
    lastCell_.reset();
}

void RangedVisibilitySource::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject*) {
    // Who gets the registration may depend on the owner: register anew.
    lastCell_.reset();
    Update(entity);
}

void RangedVisibilitySource::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    Update(entity);
}

void RangedVisibilitySource::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    Update(entity);
}

const TypeInfo& RangedVisibilitySource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangedVisibilitySource>("RangedVisibilitySource")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
