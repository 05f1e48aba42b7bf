#pragma once

// What a location probe runs on behalf of: the holder of the leases that
// callers pass in. The prober asks only whether a lease is this owner's,
// whether it still holds, and for the owner's working value of a key, so
// that it stays apart from how the records layer keeps its leases.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

// A lease value: three words, as the owner handed them out.
struct StorageLease {
    uint64_t Word0 = 0;
    uint64_t Word1 = 0;
    uint64_t Word2 = 0;

    friend bool operator==(const StorageLease&, const StorageLease&) = default;
};

class ProbeOwner {
public:
    virtual ~ProbeOwner() = default;

    // Whether the lease was handed out by this owner.
    virtual bool Owns(const StorageLease& lease) const = 0;
    // Returns while the lease holds; raises the owner's error when it does not.
    virtual void RequireValid(const StorageLease& lease) const = 0;
    // The owner's working value for a key of a probe.
    virtual int64_t ValueFor(std::string_view key) const = 0;
};

} // namespace Veltor::Yarv2
