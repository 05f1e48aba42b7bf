#pragma once

// An exit of an entity and the two ways of choosing one for a released
// entity: the nearest to a place, or one at random. Exits of higher
// Priority come first; of equal priority the nearer, then the one the
// entity holds first.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include <functional>
#include <set>
#include <string>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class ExitPoint : public ConditionalComponent {
public:
    using Predicate = std::function<bool(const ExitPoint&)>;

    explicit ExitPoint(const ExitPointConfig* config);
    const ExitPointConfig& Info() const noexcept { return *config_; }

    // The entity's enabled exits that serve the kind (every exit for an
    // empty kind), in the entity's order; nothing once the entity is out of
    // the world or destroyed. Lazy; the entity must outlive the walk.
    static Generator<ExitPoint*> ExitsOf(const SimEntity& entity, std::string typeName);
    // The same for a requester of several types: the exits whose types are
    // empty or share one with the requester's (every enabled exit for an
    // empty set).
    static Generator<ExitPoint*> HostCandidates(const SimEntity& entity, std::set<std::string> requesterTypes);
    // The first exit by priority and distance of its cell's centre to the
    // position that the predicate (when given) accepts; null when none.
    static ExitPoint* NearestExit(const SimEntity& entity, Int3Position position, const std::string& typeName,
                                  const Predicate& accept = {});
    static ExitPoint* FindNearestHost(const SimEntity& entity, Int3Position position,
                                      const std::set<std::string>& requesterTypes, const Predicate& accept = {});
    // Priority groups, highest first, each shuffled with the world's shared
    // generator as it is tried: only the groups visited draw.
    static ExitPoint* RandomExit(const SimEntity& entity, SimulationWorld& world, const std::string& typeName,
                                 const Predicate& accept = {});

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ExitPointConfig* config_;
};

} // namespace Veltor::Common
