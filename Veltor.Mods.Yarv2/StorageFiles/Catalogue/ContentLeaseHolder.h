#pragma once

// The holder of the leases that manifest builds and verification runs are
// made under. Only three answers are asked of it, so the runs stay apart
// from how the records layer keeps its leases: whether a lease is its own,
// whether it still holds, and why it can no longer be used.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <optional>

namespace Veltor::Yarv2 {

class EntryHandle;

class ContentLeaseHolder {
public:
    virtual ~ContentLeaseHolder() = default;

    virtual bool Owns(const EntryHandle* lease) const = 0;
    // Returns while the lease holds; raises TimeoutError once it has run
    // out and ObjectDisposedError once it was closed.
    virtual void RequireValid(const EntryHandle* lease) const = 0;
    // Why the lease, asked with this argument, can no longer be used; none
    // while it can.
    virtual std::optional<StorageResult> Check(const EntryHandle* lease, int32_t argument) const = 0;
};

} // namespace Veltor::Yarv2
