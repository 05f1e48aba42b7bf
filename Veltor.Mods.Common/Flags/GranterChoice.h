#pragma once

// How components that switch a flag on at other entities reach them: through
// the receiver's first granter of that flag that accepts the source, and
// back through the first of its granters that holds the grant.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ExternalFlagGranter;

// The receiver's first granter (component order) of the flag that accepts a
// grant from the source now; null when none does.
ExternalFlagGranter* AcceptingGranter(SimEntity& receiver, const std::string& flagName, const void* source);
// Offers the token to the receiver's granters in order until one revokes
// it; false when none does (a refused grant's NoFlagToken never does).
bool RevokeAtGranters(SimEntity& receiver, const void* source, int32_t token);

// The grants a component holds at other entities, in the order they were
// made. A receiver is held weakly: one that is gone no longer matches (its
// address may come back for another entity) and is never asked to revoke.
class HeldGrants {
public:
    struct Grant {
        std::weak_ptr<SimEntity> Receiver;
        const SimEntity* Key = nullptr;
        const void* Source = nullptr;
        int32_t Token = 0;
    };

    bool Holds(const SimEntity& receiver) const { return Find(receiver) != nullptr; }
    void Add(SimEntity& receiver, const void* source, int32_t token);
    // Takes the receiver's entry out; false without one.
    bool Take(const SimEntity& receiver, Grant& taken);
    std::size_t Size() const noexcept { return grants_.size(); }
    const std::vector<Grant>& All() const noexcept { return grants_; }

private:
    const Grant* Find(const SimEntity& receiver) const;
    std::vector<Grant> grants_;
};

} // namespace Veltor::Common
