/*
 * Finds a player definition by a walk in map order: the first of equal names wins, and an unnamed
 * definition never matches.
 */
#include "Veltor.Game/Hosting/LobbyMapRules.h"

namespace Veltor {

const PlayerReference* LobbyMapRules::PlayerDefinitionNamed(std::string_view name) const {
    for (const PlayerReference& definition : PlayerDefinitions())
        if (definition.Name && *definition.Name == name) return &definition;
    return nullptr;
}

} // namespace Veltor
