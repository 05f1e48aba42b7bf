#pragma once

// The small tests and mappings the computer opponents' squad manager and
// two of its sibling modules run over squads and units: squads of a kind,
// empty squads, units eligible for a squad, and the save and restore of
// entity lists by ID (an ID whose entity is gone is dropped on restore).

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Mods.Common/AI/Squads/SquadKind.h"

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class BotSquad;

// The key a saved squad is filed under.
inline constexpr std::string_view SavedSquadKey = "Squad";

// The squad manager's configuration as the selections read it.
struct AiSquadRules {
    std::set<std::string> FirstNames;
    std::set<std::string> SecondNames;
    std::set<std::string> ThirdNames;
    // Asked of the unit's descriptor; none accepts every descriptor.
    std::function<bool(const EntityDescriptor*)> DescriptorTest;
};

class AiSquadSelections {
public:
    static bool IsSquadEmpty(const BotSquad& squad);
    static bool IsSquadOfKind(const BotSquad& squad, SquadKind kind);
    // Every action of the unit's chain done (an empty chain passes), the
    // descriptor test, and the type name in none of the three sets.
    static bool IsEligibleIdleUnit(const AiSquadRules& rules, const SimEntity& unit);
    // True without a squad; otherwise whether the unit is not a member.
    static bool IsNotInSquad(const BotSquad* squad, const SimEntity& unit);
    // The descriptor test and the type name in neither the second nor the
    // first set.
    static bool IsEligibleUnit(const AiSquadRules& rules, const SimEntity& unit);

    static TextEntry SquadEntry(const BotSquad& squad);
    static uint32_t EntityIdOf(const SimEntity& entity) noexcept;
    static std::vector<uint32_t> EntityIds(std::span<SimEntity* const> entities);
    static SimEntity* EntityForId(const SimulationWorld& world, uint32_t id);
    // The entities of the IDs that are still in the world, in order.
    static std::vector<SimEntity*> RestoreEntities(const SimulationWorld& world, std::span<const uint32_t> ids);

    // The counts module's saved entry: the object's name, the count's
    // decimal text, no children.
    static TextEntry CountEntry(std::string_view name, int32_t count);
    static bool IsAtThreshold(int32_t count, int32_t threshold) noexcept { return count >= threshold; }
    static bool IsAlive(const SimEntity& entity);
};

} // namespace Veltor::Common
