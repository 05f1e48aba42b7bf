/*
 * Keeps a host's prepared parts until they are used once. Take and Dispose both set finished_
 * under the lock, so the first of them decides what happens to the options. After that Take throws
 * and Dispose does nothing, which also makes the destructor harmless to options already handed
 * over.
 */
#include "Veltor.Game/Content/HostOptions/PendingContent.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/HostOptions/PreparedContent.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor {

PendingContent::PendingContent(std::shared_ptr<const LaunchOptions> launchOptions, std::string packageId,
                               std::string manifestName, StorageKey storageKey,
                               std::shared_ptr<ContentContextOptions> options) {
    // The parameters are checked before the moves below, since a moved-from pointer is null and
    // would fail its check.
    if (launchOptions == nullptr) throw ArgumentNullError("launchOptions");
    if (options == nullptr) throw ArgumentNullError("options");
    if (packageId.empty()) throw ArgumentError("The package id must not be empty.", "packageId");
    if (manifestName.empty()) throw ArgumentError("The manifest name must not be empty.", "manifestName");
    if (!storageKey.IsSpecified()) throw ArgumentError("The storage key must be specified.", "storageKey");
    launchOptions_ = std::move(launchOptions);
    packageId_ = std::move(packageId);
    manifestName_ = std::move(manifestName);
    storageKey_ = std::move(storageKey);
    options_ = std::move(options);
}

PendingContent::~PendingContent() {
    RunInDestructor("pending content", [this] { Dispose(); });
}

std::unique_ptr<PreparedContent> PendingContent::Take() {
    std::lock_guard guard(lock_);
    if (finished_ || options_ == nullptr)
        throw InvalidOperationError("The pending content was taken or disposed already.");
    finished_ = true;
    auto prepared =
        std::make_unique<PreparedContent>(std::move(options_), std::move(launchOptions_), std::move(packageId_),
                                          std::move(manifestName_), std::move(storageKey_));
    // std::move only allows the constructor to take these values; the resets make sure that no
    // reference to the options or launch options stays here.
    options_.reset();
    launchOptions_.reset();
    storageKey_ = StorageKey();
    return prepared;
}

void PendingContent::Dispose() {
    std::shared_ptr<ContentContextOptions> options;
    {
        std::lock_guard guard(lock_);
        if (finished_) return;
        finished_ = true;
        // Moved to a local so that the options' own lock is taken only after this one is released.
        options = std::move(options_);
        launchOptions_.reset();
        packageId_.clear();
        manifestName_.clear();
        storageKey_ = StorageKey();
    }
    // An explicit call, because dropping the reference would not dispose options that something
    // else still points to.
    if (options != nullptr) options->Dispose();
}

} // namespace Veltor
