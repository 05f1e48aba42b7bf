/*
 * Turns points given in an entity's model frame into world offsets, positions and orientations,
 * and passes emissions on to the configured handler. OnCreated has to run first, because it looks
 * up the model frame and the mount that the later calculations read; either may stay null, and the
 * body's own orientation then does the work. WorldOffset holds the geometry shared by
 * WorldOffsets, Emissions and EmissionPoints, while the two handler calls go through EmitPosition,
 * which leaves the local offsets out.
 */
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMount.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Common {

std::unique_ptr<Object> MountedEmitterConfig::Create(EntityInitContext&) const {
    return std::make_unique<MountedEmitter>(this);
}

// EmitHandler is not among the described fields, as it is set from code.
const TypeInfo& MountedEmitterConfig::StaticType() {
    using C = MountedEmitterConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MountedEmitterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MountName", &C::MountName)
                                      .Field("LocalOffsets", &C::LocalOffsets)
                                      .Field("UseOccupiedCells", &C::UseOccupiedCells)
                                      .Creatable();
    return info;
}

// An emitter with no configured name matches nothing, not even a mount whose own name is empty.
bool MountedEmitter::MatchesMount(const RotatingMount& mount) const {
    return !Config().MountName.empty() && mount.MountName() == Config().MountName;
}

void MountedEmitter::OnCreated(SimEntity& entity) {
    modelFrame_ = entity.GetOrDefault<ModelFrameView>();
    mount_ = nullptr;
    // The first match wins, so of two mounts with the same name the later one is ignored.
    for (const RotatingMount& mount : entity.All<RotatingMount>())
        if (MatchesMount(mount)) {
            mount_ = &mount;
            break;
        }
    // The key does not say which mount it was taken from, so a new lookup has to drop it.
    cachedKey_.reset();
    ConditionalComponentOf::OnCreated(entity);
}

// Example with a mount, no model frame and all rotations zero: local offset 512,0,128 and mount
// offset 0,0,200 give 512,0,328. A model frame converts the finished sum once, after both parts
// are added.
Int3Offset MountedEmitter::WorldOffset(const SimEntity& entity, Int3Offset localOffset) const {
    const IntRotation orientation = entity.Orientation();
    const IntRotation body = modelFrame_ != nullptr ? modelFrame_->QuantizeRotation(orientation) : orientation;
    // The mount's orientation is already in the world; its own offset sits on the body.
    const Int3Offset offset =
        mount_ != nullptr ? localOffset.Rotate(mount_->WorldOrientation()) + mount_->RotatedOffset().Rotate(body)
                          : localOffset.Rotate(body);
    return modelFrame_ != nullptr ? modelFrame_->LocalToWorld(offset) : offset;
}

Int3Position MountedEmitter::EmitPosition(const SimEntity& entity) const {
    const Int3Position centre = entity.CenterPosition();
    return mount_ != nullptr ? centre + mount_->WorldOffsetFor(entity) : centre;
}

IntRotation MountedEmitter::EmitOrientation(const SimEntity& entity) const {
    return mount_ != nullptr ? mount_->WorldOrientation() : entity.Orientation();
}

void MountedEmitter::EmitFor(const SimEntity& entity, const CommandTarget& target, bool flag) const {
    if (Config().EmitHandler == nullptr) return;
    Config().EmitHandler->EmitForTarget(target, flag, EmitPosition(entity), EmitOrientation(entity));
}

RenderableList MountedEmitter::EmitForSelf(const SimEntity& entity, const WorldDrawView& view) const {
    if (Config().EmitHandler == nullptr) return {};
    return Config().EmitHandler->EmitForSource(*this, view, EmitPosition(entity), EmitOrientation(entity));
}

std::span<const Int3Offset> MountedEmitter::WorldOffsets(const SimEntity& entity) {
    if (IsDisabled()) return {};
    // The entity's position is no part of the key, because the offsets are relative to its centre.
    // Without a mount the last two parts are constant and only the body's orientation counts.
    const CacheKey key{entity.Orientation(), mount_ != nullptr ? mount_->WorldOrientation() : IntRotation::Zero,
                       mount_ != nullptr ? mount_->RotatedOffset() : Int3Offset()};
    // An empty optional equals no key, so the first call after OnCreated computes.
    if (cachedKey_ == key) return cachedOffsets_;
    cachedOffsets_.clear();
    for (Int3Offset local : Config().LocalOffsets) cachedOffsets_.push_back(WorldOffset(entity, local));
    cachedKey_ = key;
    ++computations_;
    return cachedOffsets_;
}

// A coroutine that holds the entity by reference, so the entity must outlive the sequence.
Generator<EmitterPoint> MountedEmitter::Emissions(const SimEntity& entity) const {
    for (Int3Offset local : Config().LocalOffsets)
        co_yield EmitterPoint{local, entity.CenterPosition() + WorldOffset(entity, local), EmitOrientation(entity)};
}

Generator<Int3Position> MountedEmitter::EmissionPoints(const SimEntity& entity) const {
    if (Config().UseOccupiedCells) {
        const FootprintComponent* footprint = entity.GetOrDefault<FootprintComponent>();
        const GridMap* map = entity.World().Map();
        // A missing footprint, a missing map or an empty cell list falls through to the local
        // offsets.
        if (footprint != nullptr && map != nullptr && !footprint->OccupiedCells().empty()) {
            for (const auto& [cell, slot] : footprint->OccupiedCells()) co_yield map->CellCentre(cell);
            // Ends the sequence here, or the local offsets would follow the cell centres.
            co_return;
        }
    }
    for (Int3Offset local : Config().LocalOffsets) co_yield entity.CenterPosition() + WorldOffset(entity, local);
}

const TypeInfo& MountedEmitter::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MountedEmitter>("MountedEmitter").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
