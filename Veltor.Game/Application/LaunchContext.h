#pragma once

// What decides what one run of the engine loads: the package, the launch
// options (roots, search paths, arguments) and the storage key. One context
// belongs to one run; it is published while the run starts and released
// with the run's engine objects.

#include "Veltor.Game/Content/LaunchOptions.h"
#include "Veltor.Game/Content/StorageKey.h"

#include <atomic>
#include <optional>
#include <string>

namespace Veltor {

class LaunchContext {
public:
    LaunchContext(std::string packageId, std::string packagePath, LaunchOptions options, StorageKey key)
        : packageId_(std::move(packageId)), packagePath_(std::move(packagePath)), options_(std::move(options)),
          key_(std::move(key)) {}
    LaunchContext(const LaunchContext&) = delete;
    LaunchContext& operator=(const LaunchContext&) = delete;

    const std::string& PackageId() const noexcept { return packageId_; }
    const std::string& PackagePath() const noexcept { return packagePath_; }
    const LaunchOptions& Options() const noexcept { return options_; }
    const StorageKey& Key() const noexcept { return key_; }

    // Marks the context as spent; later calls do nothing.
    void Release() noexcept { released_.store(true, std::memory_order_release); }
    bool Released() const noexcept { return released_.load(std::memory_order_acquire); }

private:
    std::string packageId_;
    std::string packagePath_;
    LaunchOptions options_;
    StorageKey key_;
    std::atomic<bool> released_{false};
};

} // namespace Veltor
