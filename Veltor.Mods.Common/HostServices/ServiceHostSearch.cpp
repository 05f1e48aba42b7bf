/*
 * Lists the hosts that may serve an entity, best first. FindHosts filters the world's entities
 * through IsServiceHost, computes two sort keys for each survivor and sorts on them. The result
 * holds plain pointers that keep no host alive, so use it at once and don't store it.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostSearch.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <algorithm>

namespace Veltor::Common {

bool ServiceHostSearch::IsServiceHost(const SimEntity& searcher, const std::set<std::string>& hostNames,
                                      const SimEntity& candidate) {
    if (candidate.IsDead() || !candidate.InWorld()) return false;
    if (candidate.Owner() == nullptr || !candidate.Owner()->IsAlliedWith(searcher.Owner())) return false;
    return hostNames.contains(candidate.DescriptorName());
}

// Foreign means another owner, not an enemy: IsServiceHost has already dropped owners that are not
// allied.
bool ServiceHostSearch::IsForeignHost(const SimEntity& searcher, const SimEntity& candidate) noexcept {
    return candidate.Owner() != searcher.Owner();
}

// Squared distance orders hosts as true distance would, without a root: an offset of (3, 4) gives
// 25, not 5.
int32_t ServiceHostSearch::HostDistanceKey(const SimEntity& searcher, const SimEntity& candidate) {
    return (searcher.Location() - candidate.Location()).LengthSquared();
}

std::vector<SimEntity*> ServiceHostSearch::FindHosts(const SimEntity& searcher,
                                                     const std::set<std::string>& hostNames) {
    struct Keyed {
        bool Foreign;
        int32_t Distance;
        SimEntity* Host;
    };
    std::vector<Keyed> hosts;
    for (const auto& [id, entity] : searcher.World().EntitiesById())
        if (entity != nullptr && IsServiceHost(searcher, hostNames, *entity))
            hosts.push_back({IsForeignHost(searcher, *entity), HostDistanceKey(searcher, *entity), entity.get()});
    // Ownership outranks distance: own hosts at 100 and 25 and an ally's at 9 come out as 25, 100,
    // 9. Full ties keep the order in which the world lists them.
    std::stable_sort(hosts.begin(), hosts.end(), [](const Keyed& a, const Keyed& b) {
        if (a.Foreign != b.Foreign) return !a.Foreign;
        return a.Distance < b.Distance;
    });
    std::vector<SimEntity*> ordered;
    ordered.reserve(hosts.size());
    for (const Keyed& k : hosts) ordered.push_back(k.Host);
    return ordered;
}

} // namespace Veltor::Common
