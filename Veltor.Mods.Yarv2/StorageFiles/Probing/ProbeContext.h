#pragma once

// The working context of one location probe: the owner it runs for, the
// caller's lease, and the owner's working value of each key the probe has
// selected, with the key it works on now. Reading the current value checks
// the lease again first, so a lease that stops holding ends the probe at
// the next archive.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeOwner.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ProbeContext {
public:
    // ArgumentNullError without an owner.
    ProbeContext(std::shared_ptr<const ProbeOwner> owner, StorageLease lease);

    const ProbeOwner& Owner() const noexcept { return *owner_; }
    const StorageLease& Lease() const noexcept { return lease_; }

    // Makes the key current, creating its value from the owner when missing.
    void Select(std::string_view key);
    // The key's value; InvalidOperationError for a key never selected.
    int64_t Require(std::string_view key) const;
    // The current key's value after the owner's check of the lease (which
    // raises its own error); InvalidOperationError while no key is current.
    int64_t Current() const;
    const std::optional<std::string>& CurrentKey() const noexcept { return currentKey_; }

private:
    std::shared_ptr<const ProbeOwner> owner_;
    StorageLease lease_;
    std::map<std::string, int64_t, std::less<>> values_;
    std::optional<std::string> currentKey_;
};

} // namespace Veltor::Yarv2
