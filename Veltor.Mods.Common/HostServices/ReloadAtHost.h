#pragma once

// The component of an entity whose ammunition pools are refilled while it
// is served at one of its hosts. Each pool not yet full counts its own
// refill countdown down one a tick of service; at 0 it takes its rounds
// per refill and starts over from its refill interval. The countdown is
// the pool's, so a service cut short keeps what it had waited.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockEntry.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyInterfaces.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"

#include <vector>

namespace Veltor::Common {

class AmmoPool;

class ReloadAtHost final : public Object,
                           public RefillHostSource,
                           public RefillCountdown,
                           public DockEntrySource,
                           public CreatedListener {
public:
    explicit ReloadAtHost(const ReloadAtHostConfig& config) : config_(&config) {}
    const ReloadAtHostConfig& Config() const noexcept { return *config_; }
    // The pools refilled here, in the entity's component order.
    const std::vector<AmmoPool*>& Pools() const noexcept { return pools_; }

    const std::set<std::string>& RefillHosts() const override { return config_->Hosts; }
    bool AnyElementNotFull() const override;
    // One tick of service; true when every pool was full as the tick began
    // (so the tick that fills the last pool answers false). The host is not
    // read: any host the entity lists refills at the pools' own pace. Each
    // step plays the pool's refill sound at the entity for its owner.
    bool TickRefill(SimEntity& entity, SimEntity& host) override;
    // One entry per refilled pool: its rounds (a count set past the
    // capacity reads as full, as the refill sees it) and its capacity.
    std::vector<DockEntry> DockEntries() const override;
    // Every pool waits its whole refill interval again.
    void ResetCountdowns();
    // Collects the pools; a pool named in the configuration that the entity
    // lacks is a content error, but for the primary pool, which the
    // configuration names by default.
    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ReloadAtHostConfig* config_;
    std::vector<AmmoPool*> pools_;
};

} // namespace Veltor::Common
