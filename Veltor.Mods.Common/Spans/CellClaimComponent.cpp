/*
 * Keeps a placeholder's footprint registered in the world's cell owner grid while it is in the
 * world, and swaps the entity for another on repair. Created has to run first: it stores the
 * entity and the grid, which the world listeners use without a check. Repair changes nothing
 * itself but queues a frame-end task, which calls ReplaceEntity to destroy the old entity, free
 * its cells and create the new one.
 */
#include "Veltor.Mods.Common/Spans/CellClaimComponent.h"

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The component keeps the bare pointer, so this configuration must outlive it.
std::unique_ptr<Object> CellClaimComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellClaimComponent>(this);
}

const TypeInfo& CellClaimComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellClaimComponentConfig>("CellClaimComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PieceKind", &CellClaimComponentConfig::PieceKind)
                                      .Field("ReplacementType", &CellClaimComponentConfig::ReplacementType)
                                      .Field("LinkOffsets", &CellClaimComponentConfig::LinkOffsets)
                                      .Field("FixedDamageState", &CellClaimComponentConfig::FixedDamageState)
                                      .Creatable();
    return info;
}

CellClaimComponent::CellClaimComponent(const CellClaimComponentConfig* config) : config_(config) {
    // Refused here because the accessors dereference the configuration unchecked.
    if (config == nullptr) throw NullReferenceError("A placeholder span piece needs its configuration.");
}

void CellClaimComponent::Created(SimEntity& entity) {
    entity_ = &entity;
    grid_ = CellOwnerGrid::Of(entity.World());
    // A world without the grid fails at creation, not later at the first claim.
    if (grid_ == nullptr)
        throw InvalidOperationError(fmt::format("The placeholder span piece of '{}' needs the world's cell owner grid.",
                                                entity.DescriptorNameForMessages()));
}

void CellClaimComponent::AddedToWorld(SimEntity& entity) { grid_->AddFootprint(entity); }

// Can come a second time after ReplaceEntity has given the cells back, when the replacement may
// already have claimed them.
void CellClaimComponent::RemovedFromWorld(SimEntity& entity) { grid_->RemoveFootprint(entity); }

bool CellClaimComponent::IsInWorld() const { return entity_ != nullptr && entity_->InWorld(); }

// Throws before Created has run, whereas IsInWorld simply answers false then.
PackedCell CellClaimComponent::Location() const {
    if (entity_ == nullptr) throw InvalidOperationError("The placeholder span piece has no entity yet.");
    return entity_->Location();
}

void CellClaimComponent::Repair(SimEntity*) {
    // With no replacement type a repair does nothing.
    if (config_->ReplacementType.empty() || entity_ == nullptr) return;
    // The task captures this as a bare pointer, so the weak reference decides whether it may be
    // used: if the entity has gone by the end of the frame, the lock fails and nothing is touched.
    // While the lock holds, the entity stays alive through the replacement.
    std::weak_ptr<SimEntity> self = entity_->weak_from_this();
    entity_->World().AddFrameEndTask([this, self](SimulationWorld& world) {
        // Two repairs in one frame queue two tasks: only the first replaces.
        if (const auto e = self.lock(); e && !e->Disposed() && !e->Destroyed()) ReplaceEntity(world);
    });
}

void CellClaimComponent::ReplaceEntity(SimulationWorld& world) {
    // Location and owner are read before the entity is destroyed, as the replacement takes over
    // both.
    const PackedCell location = entity_->Location();
    ParticipantObject* owner = entity_->Owner();
    entity_->Destroy();
    // The entity may leave the world only later in the frame: its cells go
    // back now, so that the replacement can claim them.
    grid_->RemoveFootprint(*entity_);
    TypeIndexedSet inits;
    inits.Add(std::make_shared<LocationInit>(location));
    // An entity without an owner gets a replacement for which no owner is set.
    if (owner != nullptr) inits.Add(std::make_shared<OwnerInit>(*owner));
    // Has to follow the release of the footprint above; otherwise the newcomer would find its
    // cells still held by the old entity.
    world.CreateEntityInWorld(config_->ReplacementType, inits);
}

const TypeInfo& CellClaimComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellClaimComponent>("CellClaimComponent")
                                      .Interface<SpanPiece>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
