#pragma once

// Where an entity that needs service (repair, rearming) goes: the living
// entities in the world whose descriptor is one of the host names and whose
// owner is allied with the searcher's, the searcher's own hosts first, then
// the nearest by squared cell distance, equals in world (ID) order.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ServiceHostSearch {
public:
    static bool IsServiceHost(const SimEntity& searcher, const std::set<std::string>& hostNames,
                              const SimEntity& candidate);
    // The candidate belongs to another participant than the searcher.
    static bool IsForeignHost(const SimEntity& searcher, const SimEntity& candidate) noexcept;
    // dx * dx + dy * dy of the cell offset from the candidate's cell to the
    // searcher's.
    static int32_t HostDistanceKey(const SimEntity& searcher, const SimEntity& candidate);
    // The hosts in the order the searcher tries them.
    static std::vector<SimEntity*> FindHosts(const SimEntity& searcher, const std::set<std::string>& hostNames);
};

} // namespace Veltor::Common
