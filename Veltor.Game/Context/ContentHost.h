#pragma once

// Opens installed content packages for a host outside the game's own
// start-up: made once from LaunchOptions (it fixes the package roots, reads
// the user settings under the support directory and finds the installed
// packages), it opens content at once in a ContentContextHandle, or
// prepares it for the application to open later (PendingContent). Each
// opening takes its options and services from a ContentOptionsHolder.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class ContentContextHandle;
class ContentOptionsHolder;
class ContentRuntime;
class ContentSettingsSnapshot;
class InstalledPackages;
class LaunchOptions;
class PendingContent;
class StorageKey;

class ContentHost {
public:
    // ArgumentNullError for null options; the errors of the package roots
    // (a root that is no folder, roots that differ from those fixed before)
    // and of the settings file. The runtime must outlive the host and every
    // content it opens.
    static std::unique_ptr<ContentHost> Create(std::shared_ptr<const LaunchOptions> options,
                                               const ContentRuntime& runtime);

    ContentHost(std::shared_ptr<const LaunchOptions> launchOptions, std::unique_ptr<InstalledPackages> installed,
                std::shared_ptr<const ContentSettingsSnapshot> settings, const ContentRuntime& runtime);
    // Disposes the host when Dispose has not run (errors are logged).
    ~ContentHost();
    ContentHost(const ContentHost&) = delete;
    ContentHost& operator=(const ContentHost&) = delete;

    const std::shared_ptr<const LaunchOptions>& Launch() const noexcept { return launchOptions_; }
    const InstalledPackages& Installed() const noexcept { return *installed_; }
    const std::shared_ptr<const ContentSettingsSnapshot>& Settings() const noexcept { return settings_; }

    // Opens the manifest of an installed package in a context of its own,
    // used on the calling thread (the private mode without previews).
    // ObjectDisposedError after Dispose; ArgumentError for an empty id or
    // name; ArgumentNullError for a null holder; InvalidOperationError when
    // the holder's options are gone or for other modes. When loading fails
    // the options taken from the holder are disposed.
    std::unique_ptr<ContentContextHandle> OpenContent(const std::string& packageId, const std::string& manifestName,
                                                      ContentOptionsHolder* holder);

    // The parts of a content for the application to open (the standard
    // mode with previews). The key must be specified and not the default
    // key (ArgumentError); the other errors as for OpenContent.
    std::unique_ptr<PendingContent> PrepareContent(const StorageKey& key, const std::string& packageId,
                                                   const std::string& manifestName, ContentOptionsHolder* holder);

    // Disposes the installed packages once; later calls do nothing.
    void Dispose();

private:
    void CheckOpen(const std::string& packageId, const std::string& manifestName) const;

    std::shared_ptr<const LaunchOptions> launchOptions_;
    std::unique_ptr<InstalledPackages> installed_;
    std::shared_ptr<const ContentSettingsSnapshot> settings_;
    const ContentRuntime* runtime_;
    std::atomic<bool> disposed_{false};
};

} // namespace Veltor
