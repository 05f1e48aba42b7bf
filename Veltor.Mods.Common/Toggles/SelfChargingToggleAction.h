#pragma once

// The queued form of a self-charging toggle's command: when it is reached it
// switches the ability if the ability can switch then, and does nothing
// otherwise; either way it is done at once. Its target lines are those of
// the first unfinished action behind it.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

namespace Veltor::Common {

class SelfChargingToggle;

class SelfChargingToggleAction final : public EntityAction, public TargetLineSource {
public:
    // The component must outlive the action (both belong to the entity).
    explicit SelfChargingToggleAction(SelfChargingToggle& toggle) : toggle_(&toggle) {}

    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity&) override { return true; }

private:
    SelfChargingToggle* toggle_;
};

} // namespace Veltor::Common
