/*
 * Finds a service host for an entity that has run out of actions and sends it there. BecameIdle
 * leads to SendToHost, which asks ServicePairs for the hosts that pass IsCandidate, sorted by
 * distance, and takes the first whose Accepts agrees. That host is remembered in two members set
 * together, a weak reference to its entity and a plain pointer to its component, until ReleaseHost
 * clears them. IsBestHost runs the same distance search through a looser filter and reserves
 * nothing.
 */
#include "Veltor.Mods.Common/HostServices/IdleHostServiceComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/HostServices/IdleServiceHost.h"
#include "Veltor.Mods.Common/HostServices/ServiceAtHostStep.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> IdleHostServiceConfig::Create(EntityInitContext&) const {
    return std::make_unique<IdleHostServiceComponent>(this);
}

const TypeInfo& IdleHostServiceConfig::StaticType() {
    using C = IdleHostServiceConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("IdleHostServiceConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DockOffset", &C::DockOffset)
                                      .Field("LandingRange", &C::LandingRange)
                                      .Field("ServiceValue", &C::ServiceValue)
                                      .Field("TargetLineColour", &C::TargetLineColour)
                                      .Creatable();
    return info;
}

const TypeInfo& IdleHostServiceComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<IdleHostServiceComponent>("IdleHostServiceComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<BecameIdleListener>();
    return info;
}

void IdleHostServiceComponent::ReleaseHost(const SimEntity& host) {
    // Releasing a host other than the reserved one changes nothing. An expired reference locks to
    // null and also returns here, leaving reservedHost_ stale, which is why ReservedHostComponent
    // tests for expiry before handing it out.
    if (reserved_.lock().get() != &host) return;
    reserved_.reset();
    reservedHost_ = nullptr;
}

bool IdleHostServiceComponent::IsBusy(const SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = EntityAction::FirstUnfinished(entity.CurrentAction());
    if (current == nullptr) return false;
    for (ServiceAtHostStep* step : current->ActionsOfType<ServiceAtHostStep>()) {
        (void)step;
        return true;
    }
    return false;
}

bool IdleHostServiceComponent::IsCandidate(const SimEntity& searcher, const SimEntity& host,
                                           const IdleServiceHost& service) {
    // A dead host would be chosen again each time the entity is idle.
    if (host.IsDead() || host.Owner() != searcher.Owner() || !host.InWorld()) return false;
    if (service.IsDisabled() || service.Stage() != IdleServiceHost::IdleStage) return false;
    if (!service.IsReadyForService()) return false;
    // This depends on the searcher alone: a busy one gets no candidates at all, so SendToHost
    // can't replace a running service step with another.
    return !IsBusy(searcher);
}

bool IdleHostServiceComponent::IsBestHostCandidate(const SimEntity& searcher, const SimEntity& host,
                                                   const IdleServiceHost& service) {
    // A disabled host still ranks for a busy searcher. Stage, readiness and death aren't tested,
    // so a host that is serving a visitor can still be the nearest.
    if (service.IsDisabled() && !IsBusy(searcher)) return false;
    return host.Owner() == searcher.Owner() && host.InWorld();
}

int64_t IdleHostServiceComponent::CellDistanceKey(PackedCell a, PackedCell b) noexcept {
    // Widened before subtracting, so the difference can't overflow 32 bits. Cells (2,3) and (5,7)
    // give 9 + 16 = 25; squares sort like the distances themselves, so no root is needed.
    const int64_t dx = int64_t{a.X()} - b.X();
    const int64_t dy = int64_t{a.Y()} - b.Y();
    return dx * dx + dy * dy;
}

namespace {

// The hosts of the world that pass the filter, nearest cell first; the sort
// is stable, so equally near hosts keep the world's order.
template <class Filter>
std::vector<IdleHostServiceComponent::HostPair> HostsByDistance(const SimEntity& entity, Filter filter) {
    struct Candidate {
        int64_t Key;
        IdleHostServiceComponent::HostPair Pair;
    };
    std::vector<Candidate> candidates;
    const PackedCell here = entity.Location();
    entity.World().Components().ForEach<IdleServiceHost>([&](auto&& hostEntity, IdleServiceHost& service) {
        SimEntity& host = hostEntity;
        if (!filter(host, service)) return;
        candidates.push_back({IdleHostServiceComponent::CellDistanceKey(here, host.Location()), {&host, &service}});
    });
    // Keys 25, 4, 4 in world order come out as the second, third and first host. An unstable sort
    // could swap the two equal ones and change which host is tried first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Key < b.Key; });
    std::vector<IdleHostServiceComponent::HostPair> pairs;
    pairs.reserve(candidates.size());
    for (const Candidate& c : candidates) pairs.push_back(c.Pair);
    return pairs;
}

} // namespace

std::vector<IdleHostServiceComponent::HostPair> IdleHostServiceComponent::ServicePairs(const SimEntity& entity) const {
    return HostsByDistance(entity, [&](const SimEntity& host, const IdleServiceHost& service) {
        return IsCandidate(entity, host, service);
    });
}

bool IdleHostServiceComponent::IsBestHost(const SimEntity& entity, const SimEntity& host) {
    const std::vector<HostPair> hosts = HostsByDistance(
        entity, [&](const SimEntity& h, const IdleServiceHost& s) { return IsBestHostCandidate(entity, h, s); });
    return !hosts.empty() && hosts.front().first == &host;
}

IdleServiceSettings IdleHostServiceComponent::SettingsFor(const SimEntity& host) const {
    IdleServiceSettings settings;
    // A host at (10,4) with DockOffset 1,0 gets the dock cell (11,4). Without an offset DockCell
    // stays empty, which stands for the cell under the host.
    if (Config().DockOffset) settings.DockCell = host.Location() + *Config().DockOffset;
    settings.LandingRange = Config().LandingRange;
    settings.ServiceValue = Config().ServiceValue;
    return settings;
}

bool IdleHostServiceComponent::SendToHost(SimEntity& entity) {
    if (IsDisabled()) return false;
    for (const auto& [host, service] : ServicePairs(entity)) {
        if (!service->Accepts(*host, entity)) continue;
        // Overwrites any earlier reservation. Both members must change together, because the plain
        // pointer is judged by the weak reference's expiry.
        reserved_ = host->shared_from_this();
        reservedHost_ = service;
        entity.QueueAction(false, std::make_shared<ServiceAtHostStep>(*host, *service, *this, SettingsFor(*host)));
        return true;
    }
    return false;
}

void IdleHostServiceComponent::BecameIdle(SimEntity& entity) { SendToHost(entity); }

} // namespace Veltor::Common
