#pragma once

// The grants of named flags that one script group makes on one entity:
// the group is the source of each grant, so it meets the granters' cap per
// source on its own and can take back only its own grants. Names are
// matched exactly.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ExternalFlagGranter;

class ScriptFlagGrants {
public:
    // No entity: no granters, so nothing can be granted.
    ScriptFlagGrants(SimEntity* entity, const void* source);

    // The token of the grant of the first granter of the name that takes
    // another grant from the source; ScriptError when none does. A duration
    // below 1 lasts until revoked.
    int32_t Grant(const std::string& flag, int32_t duration);
    // The first granter that knows the token from the source ends it; an
    // unknown token is ignored.
    void Revoke(int32_t token);
    bool CanGrant(const std::string& flag) const;

private:
    ExternalFlagGranter* Accepting(const std::string& flag) const;

    SimEntity* entity_;
    const void* source_;
    std::vector<ExternalFlagGranter*> granters_;
};

} // namespace Veltor::Common
