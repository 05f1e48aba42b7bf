/*
 * Filters an entity's exits and picks one of them for a requester. Every choice starts from
 * HostCandidates, which drops disabled exits and those of other types. FindNearestHost then ranks
 * the rest by priority and distance, while RandomExit shuffles them within groups of equal
 * priority. Both try the exits in that order and return the first one the predicate accepts.
 */
#include "Veltor.Mods.Common/Movement/ExitPoint.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

// The component keeps a pointer to this config, so the config must outlive it.
std::unique_ptr<Object> ExitPointConfig::Create(EntityInitContext&) const { return std::make_unique<ExitPoint>(this); }

const TypeInfo& ExitPointConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitPointConfig>("ExitPointConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ExitTypes", &ExitPointConfig::ExitTypes)
                                      .Field("SpawnOffset", &ExitPointConfig::SpawnOffset)
                                      .Field("ExitCell", &ExitPointConfig::ExitCell)
                                      .Field("Priority", &ExitPointConfig::Priority)
                                      .Field("Facing", &ExitPointConfig::Facing)
                                      .Field("ExitValue", &ExitPointConfig::ExitValue)
                                      .Creatable();
    return info;
}

ExitPoint::ExitPoint(const ExitPointConfig* config) : ConditionalComponent(config), config_(config) {}

Generator<ExitPoint*> ExitPoint::ExitsOf(const SimEntity& entity, std::string typeName) {
    std::set<std::string> types;
    if (!typeName.empty()) types.insert(std::move(typeName));
    return HostCandidates(entity, std::move(types));
}

// The set is taken by value because the body runs only as the caller iterates, when a caller's
// temporary would be gone. The world check likewise happens at the first step, not at the call.
Generator<ExitPoint*> ExitPoint::HostCandidates(const SimEntity& entity, std::set<std::string> requesterTypes) {
    if (!entity.InWorld() || entity.Destroyed()) co_return;
    for (ExitPoint& exit : entity.All<ExitPoint>()) {
        if (exit.IsDisabled()) continue;
        const std::set<std::string>& types = exit.config_->ExitTypes;
        // An empty set on either side matches everything. A requester of {a, b} is served by exits
        // of {b, c} or {}, but not by one of {c}.
        if (!requesterTypes.empty() && !types.empty() &&
            std::none_of(requesterTypes.begin(), requesterTypes.end(),
                         [&](const std::string& t) { return types.contains(t); }))
            continue;
        co_yield &exit;
    }
}

ExitPoint* ExitPoint::NearestExit(const SimEntity& entity, Int3Position position, const std::string& typeName,
                                  const Predicate& accept) {
    std::set<std::string> types;
    if (!typeName.empty()) types.insert(typeName);
    return FindNearestHost(entity, position, types, accept);
}

ExitPoint* ExitPoint::FindNearestHost(const SimEntity& entity, Int3Position position,
                                      const std::set<std::string>& requesterTypes, const Predicate& accept) {
    struct Ranked {
        ExitPoint* Exit;
        int64_t Distance;
    };
    std::vector<Ranked> ranked;
    const GridMap* map = entity.World().Map();
    for (ExitPoint* exit : HostCandidates(entity, requesterTypes)) {
        // Checked inside the loop, so a world without a map is an error only when there is an exit
        // to measure; with no candidates the result is null.
        if (map == nullptr) throw NullReferenceError("The entity's world has no map.");
        Int3Position centre = map->CellCentre(entity.Location() + exit->config_->ExitCell);
        ranked.push_back({exit, SquaredDistance(centre, position)});
    }
    // Priority outweighs distance: an exit of priority 2 at distance 900 precedes one of priority
    // 1 at 100. The stable sort keeps full ties in the entity's order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.Exit->config_->Priority != b.Exit->config_->Priority)
            return a.Exit->config_->Priority > b.Exit->config_->Priority;
        return a.Distance < b.Distance;
    });
    for (const Ranked& r : ranked)
        if (!accept || accept(*r.Exit)) return r.Exit;
    return nullptr;
}

ExitPoint* ExitPoint::RandomExit(const SimEntity& entity, SimulationWorld& world, const std::string& typeName,
                                 const Predicate& accept) {
    if (!entity.InWorld() || entity.Destroyed()) return nullptr;
    std::vector<ExitPoint*> exits;
    for (ExitPoint* exit : ExitsOf(entity, typeName)) exits.push_back(exit);
    // Stability matters here too: each group enters the shuffle in the entity's order, so the same
    // random state gives the same choice.
    std::stable_sort(exits.begin(), exits.end(), [](const ExitPoint* a, const ExitPoint* b) {
        return a->config_->Priority > b->config_->Priority;
    });
    // Each pass takes one run of equal priority. Priorities 5, 5, 2 give the ranges 0 to 2 and 2
    // to 3, the end being exclusive; the second is reached only if the predicate refuses both
    // exits of the first.
    for (std::size_t start = 0; start < exits.size();) {
        std::size_t end = start;
        while (end < exits.size() && exits[end]->config_->Priority == exits[start]->config_->Priority) ++end;
        std::vector<ExitPoint*> group(exits.begin() + static_cast<std::ptrdiff_t>(start),
                                      exits.begin() + static_cast<std::ptrdiff_t>(end));
        // Shuffling all groups up front would take extra draws from the shared generator and shift
        // the numbers its later users get.
        for (ExitPoint* exit : ShuffleSequence(std::move(group), world.SharedRandom()))
            if (!accept || accept(*exit)) return exit;
        start = end;
    }
    return nullptr;
}

const TypeInfo& ExitPoint::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitPoint>("ExitPoint").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
