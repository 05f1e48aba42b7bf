#pragma once

// An effect that the world presenter's index files by the sprite it shows
// (the world leaves it out of its unindexed effects). It files itself,
// keeps its entry current and leaves the index when it is destroyed, so an
// effect removed from outside never leaves a stale entry behind. Its own
// removal is a frame-end task that reads only its identity: it may have
// been removed already when the task runs.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

namespace Veltor {
class GridMap;
class SpriteFrame;
} // namespace Veltor

namespace Veltor::Common {

class IndexedEffect : public WorldEffect, public SpatiallyIndexedEffect {
public:
    ~IndexedEffect() override;
    IndexedEffect(const IndexedEffect&) = delete;
    IndexedEffect& operator=(const IndexedEffect&) = delete;

    SimulationWorld& World() const noexcept { return *world_; }
    bool Filed() const noexcept { return filed_; }
    bool RemovalQueued() const noexcept { return removalQueued_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit IndexedEffect(SimulationWorld& world) noexcept : world_(&world) {}

    // The world's map, for the effect's animations; NullReferenceError for
    // a world without one.
    static const GridMap& RequireMap(const SimulationWorld& world);

    // Files the effect, or moves its entry; nothing while no presenter
    // shows the world.
    void File(Int3Position position, const SpriteFrame* sprite);
    // Once: later calls do nothing.
    void QueueRemoval();

private:
    void Unfile() noexcept;

    SimulationWorld* world_;
    bool filed_ = false;
    bool removalQueued_ = false;
};

} // namespace Veltor::Common
