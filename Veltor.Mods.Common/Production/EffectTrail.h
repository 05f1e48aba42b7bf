#pragma once

// Shows the path of cells that a component of an entity keeps, while the
// entity is selected and its owner is allied with the local participant: a
// line in the owner's colour from the entity through the cells' centres
// (among the annotations, unless the game settings switch path lines off)
// and a marker of up to two animations at the last point, above the fog.
// It follows changes of the path (a change restarts the one-shot marker
// animation) and removes itself once its entity has left the world or died.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor {
class SequenceCache;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class PathIndicatorSource;

class EffectTrail final : public WorldEffect, public OverlayEffect {
public:
    // The source is a component of the entity (kept alive with it); the
    // sequences must outlive the effect. Without sequences (a world that
    // shows no sprites) the effect still follows the path, with no marker
    // animations. ArgumentNullError for a null entity, NullReferenceError
    // for a world without a map.
    EffectTrail(std::shared_ptr<SimEntity> entity, const PathIndicatorSource& source, const SequenceCache* sequences);

    void Tick(SimulationWorld& world) override;
    // Nothing in the world layer.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    // The marker, then the lines.
    RenderableList OverlayRenderables(WorldRenderer& renderer) override;

    // The marker's items at the last point: nothing unless shown, with a
    // path and an animation.
    RenderableList MarkerRenderables(WorldRenderer& renderer) const;
    // A line from each point to the next: nothing unless shown and path
    // lines are on.
    RenderableList LineRenderables() const;

    // The entity is in the world, its owner allied with the local
    // participant, and the world's selection holds it.
    bool Shown() const;
    // The start followed by the path's cell centres; empty for an empty path.
    const std::vector<Int3Position>& Points() const noexcept { return points_; }
    const SpriteAnimation* LoopAnimation() const noexcept { return loopAnimation_.get(); }
    const SpriteAnimation* OnceAnimation() const noexcept { return onceAnimation_.get(); }
    int32_t Rebuilds() const noexcept { return rebuilds_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void RebuildPoints(const SimulationWorld& world);

    std::shared_ptr<SimEntity> entity_;
    const PathIndicatorSource* source_;
    std::unique_ptr<SpriteAnimation> loopAnimation_;
    std::unique_ptr<SpriteAnimation> onceAnimation_;
    std::vector<Int3Position> points_;
    std::optional<std::vector<PackedCell>> pathCopy_;
    int32_t rebuilds_ = 0;
    bool removalQueued_ = false;
};

} // namespace Veltor::Common
