/*
 * Checks the parts a host supplies, keeps them until one caller takes them, and turns them into a
 * ContentContextOptions. TakeData sets taken_ and moves the parts out; Dispose sets disposed_ and
 * clears whatever is left. The service set leaves by one of these two paths, so disposing the
 * holder after a hand-over does not touch it.
 */
#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"

#include "Veltor.Game/Content/HostOptions/ContentContextOptions.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Content/HostOptions/ContentSettingsSnapshot.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ContentOptionsHolder::ContentOptionsHolder(std::shared_ptr<ContentServiceSet> services,
                                           ContentLoaderFilter loaderFilter,
                                           std::shared_ptr<const ContentSettingsSnapshot> settings,
                                           ContentContextMode mode, MapCacheKind mapCacheMode)
    : services_(std::move(services)), loaderFilter_(std::move(loaderFilter)), settings_(std::move(settings)),
      mode_(mode), mapCacheMode_(mapCacheMode) {
    // The checks read the members because the parameters were already moved from in the
    // initializer list.
    if (services_ == nullptr) throw ArgumentNullError("services");
    // An empty std::function would otherwise fail only when called, with std::bad_function_call.
    if (!loaderFilter_) throw ArgumentNullError("loaderFilter");
    if (settings_ == nullptr) throw ArgumentNullError("settings");
}

ContentOptionsHolder::~ContentOptionsHolder() {
    // Destructors are noexcept by default, so an error that escaped from Dispose here would end
    // the process.
    RunInDestructor("content options", [this] { Dispose(); });
}

std::shared_ptr<ContentOptionsHolder>
ContentOptionsHolder::Create(std::shared_ptr<ContentServiceSet> services, ContentLoaderFilter loaderFilter,
                             std::shared_ptr<const ContentSettingsSnapshot> settings, ContentContextMode mode,
                             MapCacheKind mapCacheMode) {
    return std::make_shared<ContentOptionsHolder>(std::move(services), std::move(loaderFilter), std::move(settings),
                                                  mode, mapCacheMode);
}

std::shared_ptr<ContentOptionsHolder>
ContentOptionsHolder::CreateDefault(std::shared_ptr<const ContentSettingsSnapshot> settings) {
    return Create(std::make_shared<ContentServiceSet>(), IdentityLoaderFilter(), std::move(settings),
                  ContentContextMode::Standard, MapCacheKind::Previews);
}

bool ContentOptionsHolder::IsReadyFor(ContentContextMode mode, MapCacheKind mapCacheMode) const {
    std::lock_guard guard(lock_);
    // Both modes must match: a holder made for Standard and Previews answers false for Standard
    // and NoPreviews. The answer can be out of date once the lock is released, so TakeData checks
    // the state again.
    return !disposed_ && !taken_ && services_ != nullptr && mode == mode_ && mapCacheMode == mapCacheMode_;
}

std::shared_ptr<ContentContextOptions> ContentOptionsHolder::TakeData() {
    std::lock_guard guard(lock_);
    if (disposed_) throw InvalidOperationError("The content options were disposed.");
    if (taken_ || services_ == nullptr) throw InvalidOperationError("The content options were already taken.");
    // Makes a second TakeData throw and tells Dispose that the set now belongs to someone else.
    taken_ = true;
    return ContentContextOptions::Create(std::move(services_), std::move(loaderFilter_), std::move(settings_), mode_,
                                         mapCacheMode_);
}

void ContentOptionsHolder::Dispose() {
    std::shared_ptr<ContentServiceSet> detached;
    {
        std::lock_guard guard(lock_);
        if (disposed_) return;
        disposed_ = true;
        // After a hand-over detached stays null, and the call at the end is skipped.
        if (!taken_) detached = std::move(services_);
        services_.reset();
        loaderFilter_ = nullptr;
        settings_.reset();
    }
    // Runs without the lock, so other callers of the holder do not wait while the set is being
    // disposed.
    if (detached != nullptr) detached->Dispose();
}

} // namespace Veltor
