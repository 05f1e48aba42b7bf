#pragma once

// A holder of one lease, which holds until Revoke: what a caller without a
// lease store of its own (a tool, a benchmark) runs a verification with.
// A tool with no session passes no lease and makes the holder with none.

#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ContentLeaseHolder.h"

#include <atomic>

namespace Veltor::Yarv2 {

class SingleContentLease final : public ContentLeaseHolder {
public:
    explicit SingleContentLease(const EntryHandle* lease = nullptr) noexcept : lease_(lease) {}

    bool Owns(const EntryHandle* lease) const override { return lease == lease_; }
    // ObjectDisposedError once revoked.
    void RequireValid(const EntryHandle* lease) const override;
    // (25, 15) once revoked.
    std::optional<StorageResult> Check(const EntryHandle* lease, int32_t argument) const override;
    void Revoke() noexcept { revoked_.store(true, std::memory_order_release); }

private:
    const EntryHandle* lease_;
    std::atomic<bool> revoked_{false};
};

} // namespace Veltor::Yarv2
