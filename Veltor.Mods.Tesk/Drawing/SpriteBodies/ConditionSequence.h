#pragma once

// Watches at every tick whether the entity rests on the ground over one of
// its terrain types: not moving, at or below the terrain at its centre, and
// any of its cells inside the map on a listed type. On entering that state
// it plays ActiveSequence once on the named body (when the body has it),
// then ExtraSequence looping (when the body has that); on leaving it,
// InactiveSequence once (when the body has it). A missing sequence leaves
// the state as it was, so the change is tried again at the next tick.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/ConditionSequenceConfig.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {
class BodyAnimation;
class CellOccupier;
class MovingStateSource;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class ConditionSequence : public ConditionalComponentOf<ConditionSequenceConfig>, public TickingComponent {
public:
    // ArgumentError when the entity has no body of that name before it.
    ConditionSequence(EntityInitContext& init, const ConditionSequenceConfig& config);

    bool Active() const noexcept { return active_; }
    bool ConditionHolds(const SimEntity& entity) const;

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    bool CellPasses(const SimEntity& entity, PackedCell cell) const;

    Common::BodyAnimation* body_;
    const Common::MovingStateSource* mover_ = nullptr;
    const Common::CellOccupier* footprint_ = nullptr;
    bool active_ = false;
};

} // namespace Veltor::Tesk
