#pragma once

// The trip of an idle entity to the service host it reserved: while the
// entity's service component is enabled and the host alive, it first sets
// down what it carries at the host's dock cell (a TargetAction, which does
// nothing when nothing is carried), then lands on the host
// (HostLandingAction, no stay). The service component's reservation ends
// with the step.
//
// Its order line: towards the host (and on to the dock cell, when there is
// one) in the service's line colour while it lands on the host, else the
// lines of the set-down sequence.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/HostServices/IdleHostServiceComponent.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class IdleServiceHost;

class ServiceAtHostStep final : public EntityAction, public TargetLineSource {
public:
    ServiceAtHostStep(SimEntity& host, IdleServiceHost& hostComponent, IdleHostServiceComponent& service,
                      IdleServiceSettings settings);

    IdleServiceHost& HostComponent() const noexcept { return *hostComponent_; }
    // Null once the host entity is gone.
    SimEntity* Host() const noexcept { return host_.lock().get(); }
    const IdleServiceSettings& Settings() const noexcept { return settings_; }

    std::vector<CommandTarget> Targets() const override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    // The service is enabled and the reserved host alive.
    std::shared_ptr<SimEntity> LiveHost() const;

    std::weak_ptr<SimEntity> host_;
    IdleServiceHost* hostComponent_;
    IdleHostServiceComponent* service_;
    IdleServiceSettings settings_;
};

} // namespace Veltor::Common
