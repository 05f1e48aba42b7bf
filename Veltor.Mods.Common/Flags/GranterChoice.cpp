/*
 * Searches a receiver's granters in component order, either for one that can take a grant or for
 * the one that ends it, and keeps the list of grants a component has made at other entities.
 */
#include "Veltor.Mods.Common/Flags/GranterChoice.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"

namespace Veltor::Common {

ExternalFlagGranter* AcceptingGranter(SimEntity& receiver, const std::string& flagName, const void* source) {
    for (ExternalFlagGranter& granter : receiver.All<ExternalFlagGranter>())
        if (granter.Config().FlagName == flagName && granter.CanGrantFrom(source)) return &granter;
    return nullptr;
}

// Granters of every flag are asked, because the caller passes only the source and the token, not
// the flag name.
bool RevokeAtGranters(SimEntity& receiver, const void* source, int32_t token) {
    for (ExternalFlagGranter& granter : receiver.All<ExternalFlagGranter>())
        if (granter.Revoke(receiver, source, token)) return true;
    return false;
}

const HeldGrants::Grant* HeldGrants::Find(const SimEntity& receiver) const {
    for (const Grant& grant : grants_)
        if (grant.Key == &receiver && !grant.Receiver.expired()) return &grant;
    return nullptr;
}

void HeldGrants::Add(SimEntity& receiver, const void* source, int32_t token) {
    // Entries of receivers that are gone can never match again.
    std::erase_if(grants_, [](const Grant& grant) { return grant.Receiver.expired(); });
    grants_.push_back({receiver.weak_from_this(), &receiver, source, token});
}

// Add does not merge entries, so with two for one receiver the older is taken first and the other
// needs a second call. When the result is false, taken is left unchanged.
bool HeldGrants::Take(const SimEntity& receiver, Grant& taken) {
    for (auto it = grants_.begin(); it != grants_.end(); ++it)
        if (it->Key == &receiver && !it->Receiver.expired()) {
            taken = *it;
            grants_.erase(it);
            return true;
        }
    return false;
}

} // namespace Veltor::Common
