#pragma once

// Picks an entity up: reserves it through the carrier's link component,
// flies down to it, waits the delay, engages the entity's staged component
// (polling until it is ready), links and attaches it, takes it out of the
// world and climbs back to cruise height. A target that is lost, taken by
// another or no longer reserved for this carrier ends the action; a cancel
// before the link releases the reservation.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Common {

class LinkToEntity;

class TimedComponentAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the carrier has no link component.
    TimedComponentAction(SimEntity& carrier, SimEntity& target, int32_t delay,
                         std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Cancel(SimEntity& entity, bool keepQueue) override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    // 0 on the way, 1 waiting, 2 picked up.
    int32_t Stage() const noexcept { return stage_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool StillOurs(const SimEntity& entity) const;

    LinkToEntity* link_;
    std::weak_ptr<SimEntity> target_;
    int32_t delayLeft_;
    std::optional<ArgbColor> lineColour_;
    int32_t stage_ = 0;
};

} // namespace Veltor::Common
