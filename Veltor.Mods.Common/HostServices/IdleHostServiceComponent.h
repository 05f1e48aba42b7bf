#pragma once

// Sends an idle entity to a service host of its owner. When the entity runs
// out of actions the component looks for the nearest host (squared cell
// distance; equally near hosts in world order) that is in the world, idle,
// ready and enabled, reserves the first that accepts the entity and gives
// the entity a ServiceAtHostStep towards it in place of whatever it does.
// The reservation ends with that step.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/HostServices/IdleHostServiceConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

class IdleServiceHost;

// What a service step is given: the cell where the entity sets down what
// it carries (none: the cell under the host), how near it lands, and the
// value for the set-down sequence.
struct IdleServiceSettings {
    std::optional<PackedCell> DockCell;
    int32_t LandingRange = 0;
    int32_t ServiceValue = 0;
};

class IdleHostServiceComponent final : public ConditionalComponentOf<IdleHostServiceConfig>, public BecameIdleListener {
public:
    using HostPair = std::pair<SimEntity*, IdleServiceHost*>;

    explicit IdleHostServiceComponent(const IdleHostServiceConfig* config) : ConditionalComponentOf(config) {}

    bool IsEnabled() const noexcept { return !IsDisabled(); }
    // Null when no host is reserved or the reserved host is gone.
    SimEntity* ReservedHost() const noexcept { return reserved_.lock().get(); }
    IdleServiceHost* ReservedHostComponent() const noexcept { return reserved_.expired() ? nullptr : reservedHost_; }
    // Forgets the reservation of this host (a later reservation stays).
    void ReleaseHost(const SimEntity& host);

    // The entity runs a service step of its own.
    static bool IsBusy(const SimEntity& entity);
    // The search's filter: alive, the searcher's owner, in the world, the host's
    // component enabled, idle and ready, and the searcher not busy already.
    static bool IsCandidate(const SimEntity& searcher, const SimEntity& host, const IdleServiceHost& service);
    // The best-host check's looser filter: the searcher's owner and in the
    // world; enabled, unless the searcher is busy already.
    static bool IsBestHostCandidate(const SimEntity& searcher, const SimEntity& host, const IdleServiceHost& service);
    // (dx² + dy²) between the two cells, in 64 bits.
    static int64_t CellDistanceKey(PackedCell a, PackedCell b) noexcept;

    // The candidate hosts of the world, nearest first, ties in world order.
    std::vector<HostPair> ServicePairs(const SimEntity& entity) const;
    // Whether the host is the nearest of the hosts the looser filter lets
    // through (the first of equally near ones).
    static bool IsBestHost(const SimEntity& entity, const SimEntity& host);
    // The step's settings for the host.
    IdleServiceSettings SettingsFor(const SimEntity& host) const;

    // Reserves the first candidate that accepts the entity and replaces the
    // entity's actions with a service step towards it; false when none does.
    bool SendToHost(SimEntity& entity);
    void BecameIdle(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::weak_ptr<SimEntity> reserved_;
    IdleServiceHost* reservedHost_ = nullptr;
};

} // namespace Veltor::Common
