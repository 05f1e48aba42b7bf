#pragma once

// Takes an entity to a host's handler and hands it over: it picks a handler
// when none was given, activates it in the entity's handler switch, lets
// the handler queue the moves until the entity is in place, and ends once
// the handler has queued its handling. With no handler to be had it waits
// the switch's retry wait and searches again; a move that fails is retried
// after 20..30 ticks.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {

class BerthHost;
class HandlerApproachListener;
class HandlerSwitch;

class HandlerApproachAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no handler switch. The handler,
    // when given, belongs to the host. The two flags are the forced and
    // queued flags of the first host search, on the given host.
    HandlerApproachAction(SimEntity& entity, SimEntity* host, BerthHost* handler, bool forceEnter, bool allowOther,
                          std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Cancel(SimEntity& entity, bool keepQueue) override;
    // With a line colour: one line to the host, or, while there is none, to
    // the entity of the handler the action was made with.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    SimEntity* Host() const noexcept { return host_.lock().get(); }
    BerthHost* Handler() const noexcept { return host_.expired() ? nullptr : handler_; }
    bool Abandoned() const noexcept { return abandon_; }
    const RepeatCountdown& Countdown() const noexcept { return countdown_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool HasUsableHandler() const;
    void WaitToRetry();

    HandlerSwitch* switch_;
    std::weak_ptr<SimEntity> host_;
    bool hostGiven_;
    BerthHost* handler_;
    // The given handler's entity, held weakly: the handler dies with it.
    std::weak_ptr<SimEntity> givenHandlerEntity_;
    std::vector<HandlerApproachListener*> listeners_;
    RepeatCountdown countdown_;
    std::optional<ArgbColor> lineColour_;
    bool forceEnter_;
    bool allowOther_;
    bool abandon_ = false;
};

} // namespace Veltor::Common
