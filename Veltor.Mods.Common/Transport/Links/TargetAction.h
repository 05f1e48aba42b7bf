#pragma once

// Sets down what a flyer carries: lands within range of the target (or
// where it is), waits there without interruption, releases the carried
// entity (NestedTargetAction) and climbs back to cruise height. A flyer
// that carries nothing has nothing to do: the action ends at once.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class EntityCarrier;

class TargetAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no carrier component.
    TargetAction(SimEntity& entity, CommandTarget target, int32_t landingRange, int32_t value,
                 std::optional<ArgbColor> lineColour = std::nullopt);
    // Lands where the entity is when the action starts.
    static std::shared_ptr<TargetAction> Here(SimEntity& entity, int32_t landingRange, int32_t value,
                                              std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // With a line colour: one line to the target.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    const CommandTarget& Target() const noexcept { return target_; }
    bool LandsHere() const noexcept { return landHere_; }
    int32_t Value() const noexcept { return value_; }

protected:
    void OnFirstRun(SimEntity& entity) override;

private:
    EntityCarrier* carrier_;
    CommandTarget target_;
    bool landHere_ = false;
    int32_t landingRange_;
    int32_t value_;
    std::optional<ArgbColor> lineColour_;
};

} // namespace Veltor::Common
