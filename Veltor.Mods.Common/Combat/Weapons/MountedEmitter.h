#pragma once

// See MountedEmitterConfig. WorldOffsets is asked every frame by renderers
// and attacks, so it keeps its last result with the inputs that decide it
// (the body's orientation, and the mount's orientation and offset) and
// computes anew only when one of them changed.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitHandler.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitterConfig.h"

#include <optional>
#include <span>
#include <vector>

namespace Veltor::Common {

class ModelFrameView;
class RotatingMount;

// One configured point as it stands now.
struct EmitterPoint {
    Int3Offset LocalOffset{};
    Int3Position Position{};
    IntRotation Orientation{};
};

class MountedEmitter final : public ConditionalComponentOf<MountedEmitterConfig> {
public:
    explicit MountedEmitter(const MountedEmitterConfig* config) : ConditionalComponentOf(config) {}

    // Null without a mount of the configured name.
    const RotatingMount* Mount() const noexcept { return mount_; }
    // Whether the mount is the one the points turn with.
    bool MatchesMount(const RotatingMount& mount) const;

    // The local offset in the world, from the entity's centre.
    Int3Offset WorldOffset(const SimEntity& entity, Int3Offset localOffset) const;
    // The entity's centre (plus the mount's own offset), and the mount's or
    // the body's orientation.
    Int3Position EmitPosition(const SimEntity& entity) const;
    IntRotation EmitOrientation(const SimEntity& entity) const;
    // Nothing without a handler.
    void EmitFor(const SimEntity& entity, const CommandTarget& target, bool flag) const;
    RenderableList EmitForSelf(const SimEntity& entity, const WorldDrawView& view) const;

    // Every LocalOffsets entry as WorldOffset gives it, in order; empty
    // while disabled. Valid until the next call.
    std::span<const Int3Offset> WorldOffsets(const SimEntity& entity);
    // How many times WorldOffsets computed its result.
    int32_t WorldOffsetComputations() const noexcept { return computations_; }
    // A fresh sequence over the configured points on each call.
    Generator<EmitterPoint> Emissions(const SimEntity& entity) const;
    // Where the points stand in the world: the centres of the footprint's
    // occupied cells, in order, when UseOccupiedCells is set and the entity
    // has any; else the entity's centre plus each local offset's world
    // offset. A fresh sequence on each call.
    Generator<Int3Position> EmissionPoints(const SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    struct CacheKey {
        IntRotation Body;
        IntRotation Mount;
        Int3Offset MountOffset;
        bool operator==(const CacheKey&) const = default;
    };

    const ModelFrameView* modelFrame_ = nullptr;
    const RotatingMount* mount_ = nullptr;
    std::optional<CacheKey> cachedKey_;
    std::vector<Int3Offset> cachedOffsets_;
    int32_t computations_ = 0;
};

} // namespace Veltor::Common
