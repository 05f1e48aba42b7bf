#pragma once

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeOwner.h"

#include <atomic>

namespace Veltor::Yarv2 {

// An owner of one lease value, which holds until Revoke: what a caller
// without a lease store of its own (a tool, the benchmarks) probes with.
class SingleLeaseOwner final : public ProbeOwner {
public:
    explicit SingleLeaseOwner(StorageLease lease) noexcept : lease_(lease) {}

    bool Owns(const StorageLease& lease) const override { return lease == lease_; }
    void RequireValid(const StorageLease& lease) const override;
    int64_t ValueFor(std::string_view key) const override { return static_cast<int64_t>(key.size()); }
    void Revoke() noexcept { revoked_.store(true, std::memory_order_release); }

private:
    StorageLease lease_;
    std::atomic<bool> revoked_{false};
};

} // namespace Veltor::Yarv2
