/*
 * Holds the process-wide registry behind one mutex: Current fills an empty slot with an
 * EmptyRegistry when asked, and SetCurrent swaps what later callers get.
 */
#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"

#include <mutex>
#include <utility>

namespace Veltor {

namespace DiscoveryRegistryDetail {

class EmptyRegistry final : public DiscoveryRegistry {
public:
    std::vector<DiscoveredEntry> Records() const override { return {}; }
    HandlerId AddChanged(ChangedHandler) override { return 0; }
    void RemoveChanged(HandlerId) override {}
    std::optional<std::string> ResolveAddress(const std::string&) override { return std::nullopt; }
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Read and write the slot only while holding Lock(); the returned reference itself gives no
// protection.
std::shared_ptr<DiscoveryRegistry>& Slot() {
    static std::shared_ptr<DiscoveryRegistry> registry;
    return registry;
}

} // namespace DiscoveryRegistryDetail

std::shared_ptr<DiscoveryRegistry> DiscoveryRegistry::Current() {
    std::lock_guard guard(DiscoveryRegistryDetail::Lock());
    if (DiscoveryRegistryDetail::Slot() == nullptr)
        DiscoveryRegistryDetail::Slot() = std::make_shared<DiscoveryRegistryDetail::EmptyRegistry>();
    // The caller gets its own shared_ptr, so a registry in use outlives a SetCurrent that replaces
    // it.
    return DiscoveryRegistryDetail::Slot();
}

void DiscoveryRegistry::SetCurrent(std::shared_ptr<DiscoveryRegistry> registry) {
    std::lock_guard guard(DiscoveryRegistryDetail::Lock());
    DiscoveryRegistryDetail::Slot() = std::move(registry);
}

} // namespace Veltor
