/*
 * Grants and revokes flags through the entity's granters, collected once at construction. Grant
 * and CanGrant both choose through Accepting, so they apply the same test; Revoke asks the
 * granters in turn until one ends the token.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ScriptFlagGrants.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

ScriptFlagGrants::ScriptFlagGrants(SimEntity* entity, const void* source) : entity_(entity), source_(source) {
    if (entity != nullptr)
        for (ExternalFlagGranter& granter : entity->All<ExternalFlagGranter>()) granters_.push_back(&granter);
}

ExternalFlagGranter* ScriptFlagGrants::Accepting(const std::string& flag) const {
    // When two granters share a name and the first refuses this source, the second is tried.
    for (ExternalFlagGranter* granter : granters_)
        if (granter->Config().FlagName == flag && granter->CanGrantFrom(source_)) return granter;
    return nullptr;
}

int32_t ScriptFlagGrants::Grant(const std::string& flag, int32_t duration) {
    ExternalFlagGranter* granter = Accepting(flag);
    if (granter == nullptr)
        throw ScriptError(fmt::format("No granter of the flag \"{}\" takes another grant.", EscapeForLog(flag, 64)));
    return granter->Grant(*entity_, source_, duration, 0);
}

void ScriptFlagGrants::Revoke(int32_t token) {
    // With a null entity the list is empty, so entity_ is not dereferenced.
    for (ExternalFlagGranter* granter : granters_)
        if (granter->Revoke(*entity_, source_, token)) return;
}

bool ScriptFlagGrants::CanGrant(const std::string& flag) const { return Accepting(flag) != nullptr; }

} // namespace Veltor::Common
