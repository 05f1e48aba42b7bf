#pragma once

#include "Veltor.Game/Content/Packages/PackageIdentity.h"
#include "Veltor.Game/Content/StorageKey.h"

#include <atomic>
#include <memory>
#include <string>

namespace Veltor {

class ContentContextOptions;
class LaunchOptions;

// What a host prepared for content that the application opens later: the
// launch options, the package and manifest, the storage key and the context
// options. The options are released once (ReleaseOptions, atomically); a
// prepared content destroyed while it holds them releases them.
class PreparedContent {
public:
    PreparedContent(std::shared_ptr<ContentContextOptions> options, std::shared_ptr<const LaunchOptions> launchOptions,
                    std::string packageId, std::string manifestName, StorageKey storageKey);
    ~PreparedContent();
    PreparedContent(const PreparedContent&) = delete;
    PreparedContent& operator=(const PreparedContent&) = delete;

    const std::shared_ptr<const LaunchOptions>& Launch() const noexcept { return launchOptions_; }
    // The package id with the manifest name.
    PackageIdentity Identity() const { return PackageIdentity(packageId_, manifestName_); }
    const std::string& PackageId() const noexcept { return packageId_; }
    const std::string& ManifestName() const noexcept { return manifestName_; }
    const StorageKey& Storage() const noexcept { return storageKey_; }
    // Null once released.
    std::shared_ptr<ContentContextOptions> Options() const { return options_.load(); }

    // Takes the options out and disposes them; nothing when already done.
    static void ReleaseOptions(PreparedContent& prepared);

private:
    std::atomic<std::shared_ptr<ContentContextOptions>> options_;
    std::shared_ptr<const LaunchOptions> launchOptions_;
    std::string packageId_;
    std::string manifestName_;
    StorageKey storageKey_;
};

} // namespace Veltor
