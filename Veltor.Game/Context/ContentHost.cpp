/*
 * Turns launch options into a host and then, call by call, turns a holder's options into an opened
 * or a prepared content. Create gathers what the constructor needs. OpenContent and PrepareContent
 * both pass CheckOpen first, then test the holder, and take its options only when nothing is left
 * to refuse. disposed_ is the state that ties them together: once Dispose has set it, CheckOpen
 * turns further calls away.
 */
#include "Veltor.Game/Context/ContentHost.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/HostOptions/LaunchOptions.h"
#include "Veltor.Game/Content/HostOptions/PendingContent.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/ContentContextHandle.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <optional>
#include <utility>

namespace Veltor {

std::unique_ptr<ContentHost> ContentHost::Create(std::shared_ptr<const LaunchOptions> options,
                                                 const ContentRuntime& runtime) {
    if (options == nullptr) throw ArgumentNullError("options");
    // Comes first, so a rejected root ends the call before settings are read or packages are
    // searched.
    PlatformPaths::RegisterPackageRoots(options->FirstRoot(), options->SecondRoot());
    std::string settingsPath = PlatformPaths::DefaultSupportDirectory() + std::string(UserSettings::FileName);
    // This object lives only for the call; the host keeps the snapshot made from it.
    UserSettings settings(settingsPath, std::nullopt, options->ToArguments(), false);
    std::shared_ptr<const ContentSettingsSnapshot> snapshot = ContentSettingsSnapshot::FromSettings(settings);
    auto installed = std::make_unique<InstalledPackages>(options->SearchPaths(), options->PackagePaths());
    // The options are moved only here, after the last read through the pointer.
    return std::make_unique<ContentHost>(std::move(options), std::move(installed), std::move(snapshot), runtime);
}

ContentHost::ContentHost(std::shared_ptr<const LaunchOptions> launchOptions,
                         std::unique_ptr<InstalledPackages> installed,
                         std::shared_ptr<const ContentSettingsSnapshot> settings, const ContentRuntime& runtime)
    : launchOptions_(std::move(launchOptions)), installed_(std::move(installed)), settings_(std::move(settings)),
      runtime_(&runtime) {
    // The members are tested, not the parameters: the initializer list has already moved from
    // those, so they would be null for good arguments too.
    if (launchOptions_ == nullptr) throw ArgumentNullError("launchOptions");
    if (installed_ == nullptr) throw ArgumentNullError("installed");
    if (settings_ == nullptr) throw ArgumentNullError("settings");
}

ContentHost::~ContentHost() {
    // Dispose may throw, and an exception leaving a destructor would end the process, so it runs
    // under the guard.
    if (!disposed_.load()) RunInDestructor("a content host", [this] { Dispose(); });
}

void ContentHost::CheckOpen(const std::string& packageId, const std::string& manifestName) const {
    // Tested before the arguments, so a disposed host reports that state even when the id or name
    // is empty as well.
    if (disposed_.load()) throw ObjectDisposedError("ContentHost");
    if (packageId.empty()) throw ArgumentError("The package id must not be empty.", "packageId");
    if (manifestName.empty()) throw ArgumentError("The manifest name must not be empty.", "manifestName");
}

std::unique_ptr<ContentContextHandle>
ContentHost::OpenContent(const std::string& packageId, const std::string& manifestName, ContentOptionsHolder* holder) {
    CheckOpen(packageId, manifestName);
    if (holder == nullptr) throw ArgumentNullError("holder");
    // Asked before TakeData, so a refused call does not use up the holder's options.
    if (!holder->IsReadyFor(ContentContextMode::Private, MapCacheKind::NoPreviews))
        throw InvalidOperationError("Content opened by a host needs options for the private mode without previews "
                                    "that were not taken yet.");
    // From here until the context is built, this method must see that the options get disposed.
    std::shared_ptr<ContentContextOptions> options = holder->TakeData();
    std::unique_ptr<ContentContext> context;
    try {
        std::unique_ptr<ContentManifest> manifest = installed_->LoadManifest(packageId, manifestName);
        // The options are passed as a copy of the pointer, which leaves the catch block its own
        // reference. The manifest is moved, as nothing here needs it afterwards.
        context = std::make_unique<ContentContext>(*runtime_, std::move(manifest), *installed_, packageId, manifestName,
                                                   StorageKey::Default(), options, InlineDispatcher::Instance(), false,
                                                   true, true);
    } catch (...) {
        // Reached when the manifest fails to load, when no context exists yet, as well as when the
        // context's constructor throws. The guard keeps an error of the disposal from replacing
        // the one rethrown below.
        RunInDestructor("the options of content that failed to open", [&] { options->Dispose(); });
        throw;
    }
    return std::make_unique<ContentContextHandle>(std::move(context));
}

std::unique_ptr<PendingContent> ContentHost::PrepareContent(const StorageKey& key, const std::string& packageId,
                                                            const std::string& manifestName,
                                                            ContentOptionsHolder* holder) {
    CheckOpen(packageId, manifestName);
    // OpenContent uses the default key for its own contexts, so a prepared content may not share
    // it.
    if (!key.IsSpecified() || key.IsDefault())
        throw ArgumentError("Prepared content needs a storage key of its own.", std::string(StorageKey::ParameterName));
    if (holder == nullptr) throw ArgumentNullError("holder");
    if (!holder->IsReadyFor(ContentContextMode::Standard, MapCacheKind::Previews))
        throw InvalidOperationError("Prepared content needs options for the standard mode with previews that were "
                                    "not taken yet.");
    // The installed packages are not consulted here, and the key, id and name are handed on as
    // given.
    return std::make_unique<PendingContent>(launchOptions_, packageId, manifestName, key, holder->TakeData());
}

void ContentHost::Dispose() {
    // The exchange lets just one of several concurrent callers through. The flag is set before the
    // packages are disposed, so CheckOpen already refuses while disposal is under way.
    if (disposed_.exchange(true)) return;
    installed_->Dispose();
}

} // namespace Veltor
