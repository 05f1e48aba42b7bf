#pragma once

// Runs a ProjectileLaunchAbilityConfig. The effects of a launch are added to
// the world at the end of the activating tick and end themselves; the
// ability keeps nothing of them.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class LaunchEffect;
class ModelFrameView;

class ProjectileLaunchAbility final : public ChargedAbility {
public:
    ProjectileLaunchAbility(SimEntity& entity, const ProjectileLaunchAbilityConfig& config);

    const ProjectileLaunchAbilityConfig& LaunchConfig() const noexcept { return *config_; }
    // The entity's model frame, found at creation; null without one.
    const ModelFrameView* ModelFrame() const noexcept { return modelFrame_; }

    // At a cell, with a ring of the launch's reach.
    AimingStyle Aiming() const override { return AimingStyle::RadiusRing; }
    // The shared part, the use notice, then the launch at the target's
    // centre; nothing past the shared part for a target without one.
    void CarryOut(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager) override;
    // Builds the missile now and queues it, the reveal and the marker for
    // the end of the tick. Nothing in a world that shows no sprites.
    void FireAt(SimEntity& entity, Int3Position target);

    // The palette the missile is drawn with for the owner.
    std::string LaunchPalette(const SimEntity& entity) const;
    // Where the missile starts, and whether that is the world origin.
    std::pair<Int3Position, bool> LaunchPoint(const SimEntity& entity) const;
    // The missile's progress while it is among the world's effects, 1 once
    // it has gone: the marker may outlive it.
    static std::function<float()> ProgressOf(const SimulationWorld& world, const LaunchEffect& missile);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const ProjectileLaunchAbilityConfig* config_;
    const ModelFrameView* modelFrame_ = nullptr;
};

} // namespace Veltor::Common
