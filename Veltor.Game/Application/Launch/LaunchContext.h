#pragma once

// What decides what one run of the engine loads: the package, the launch
// options (engine and support directories, search paths, explicit package
// paths, arguments), the storage key and what the context was prepared
// with. One context belongs to one run; it is published while the run starts
// and released with the run's engine objects.
//
// The default storage key makes start-up read the plain settings file; any
// other key adds the package's own defaults to it.

#include "Veltor.Game/Content/HostOptions/LaunchOptions.h"
#include "Veltor.Game/Content/StorageKey.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor {

class PreparedContent;
class UserSettings;

// The state a context was prepared in. Start-up refuses a context that is
// not ready or was prepared for other settings than the run's.
struct LaunchPreparation {
    static constexpr int32_t Ready = 1;

    // The package was resolved.
    int32_t PackageStatus = Ready;
    // The settings below were recorded.
    int32_t SettingsStatus = Ready;
    std::string ContentProfile;
    std::string LobbyTitle;
    int32_t GlProfile = 0;

    // The values of those settings now.
    static LaunchPreparation Record(const UserSettings& settings);
    // Those of a fresh settings object (for a context made before any).
    static LaunchPreparation RecordDefaults();
    // Both statuses are Ready.
    bool IsReady() const noexcept { return PackageStatus == Ready && SettingsStatus == Ready; }
    bool Matches(const UserSettings& settings) const;
};

class LaunchContext {
public:
    LaunchContext(std::string packageId, std::string packagePath, LaunchOptions options, StorageKey key,
                  std::optional<LaunchPreparation> preparation = LaunchPreparation::RecordDefaults())
        : packageId_(std::move(packageId)), packagePath_(std::move(packagePath)), options_(std::move(options)),
          key_(std::move(key)), preparation_(std::move(preparation)) {}
    LaunchContext(const LaunchContext&) = delete;
    LaunchContext& operator=(const LaunchContext&) = delete;

    const std::string& PackageId() const noexcept { return packageId_; }
    const std::string& PackagePath() const noexcept { return packagePath_; }
    const LaunchOptions& Options() const noexcept { return options_; }
    const StorageKey& Key() const noexcept { return key_; }
    // None once released.
    std::optional<LaunchPreparation> Preparation() const;
    // The content a host prepared for this run (its manifest, storage key
    // and options), which start-up opens instead of the installed package;
    // null when there is none or the context was released.
    std::shared_ptr<PreparedContent> Prepared() const { return prepared_.load(); }
    void SetPrepared(std::shared_ptr<PreparedContent> prepared) { prepared_.store(std::move(prepared)); }

    // Marks the context as spent and drops its preparation; later calls do
    // nothing.
    void Release() noexcept;
    bool Released() const noexcept { return released_.load(std::memory_order_acquire); }

private:
    std::string packageId_;
    std::string packagePath_;
    LaunchOptions options_;
    StorageKey key_;
    std::optional<LaunchPreparation> preparation_;
    std::atomic<std::shared_ptr<PreparedContent>> prepared_;
    std::atomic<bool> released_{false};
};

} // namespace Veltor
