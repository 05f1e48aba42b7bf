#pragma once

// Moves an entity next to a damaged target and mends it there: every tick
// beside it the target gets back MendSetting percent of its hit points (at
// least one) until it is intact. It does not start on a target that is
// whole, dead or no longer accepted.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

namespace Veltor::Common {

class MendCommandConfig;

class MendAction final : public ApproachTargetAction {
public:
    // The configuration must outlive the action.
    MendAction(SimEntity& entity, CommandTarget target, ArgbColor lineColour, const MendCommandConfig& config);

    const MendCommandConfig& Config() const noexcept { return *config_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override;
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    const MendCommandConfig* config_;
};

} // namespace Veltor::Common
