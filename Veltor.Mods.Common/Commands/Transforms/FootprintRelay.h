#pragma once

// The common part of the footprint relays: components of an entity that
// must change its footprint (pack up, transform) before it can carry out a
// command. A relay accepts the command, starts the footprint action of the
// first enabled, idle provider (or reuses the running one) and leaves the
// command waiting behind it as a CommandTargetAction, so that the component
// that carries the command out receives it once the footprint action is
// over. An unqueued command first drops what already waits.
//
// Records come from peers: one that fails a relay's test is dropped and
// nothing is queued.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <string_view>
#include <vector>

namespace Veltor::Common {

class FootprintActionProvider;

class FootprintRelay : public ConditionalComponent, public CommandIssuer, public CommandReceiver {
public:
    // Known from the entity's creation on.
    SimEntity* Entity() const noexcept { return entity_; }
    // Fixed when the entity is created.
    const std::vector<FootprintActionProvider*>& FootprintProviders() const noexcept { return providers_; }

    // The entity's current action is a footprint action, or some provider
    // is enabled and not busy; false before the entity is created.
    bool CanAct() const;

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit FootprintRelay(const ConditionalComponentConfig* config) : ConditionalComponent(config) {}

    // Takes the entity and collects the providers, then runs the base hook.
    void OnCreated(SimEntity& entity) override;

    // Enabled, a record of the entity with the name.
    bool IsOwn(const SimEntity& entity, const CommandRecord& command, std::string_view name) const;
    // Behind the footprint action; false, queuing nothing, when none runs
    // and no provider is free.
    bool Relay(SimEntity& entity, const CommandRecord& command, ArgbColor lineColour);
    // With ForceOnly, the force modifier (4) must be held.
    static bool ForceAllows(bool forceOnly, int32_t modifiers) noexcept;

private:
    SimEntity* entity_ = nullptr;
    std::vector<FootprintActionProvider*> providers_;
};

} // namespace Veltor::Common
