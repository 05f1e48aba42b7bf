#pragma once

// Collects the services a host registers for content, in batches that are
// taken whole or not at all: no type and no instance (by identity) occurs
// twice. Build packs them into a ContentServiceSet inside the options holder
// that carries them to the content; a builder disposed before that disposes
// the Disposable instances it collected. One thread uses a builder.

#include "Veltor.Game/Content/HostOptions/ContentLoaderFilter.h"
#include "Veltor.Game/Content/HostOptions/ContentModes.h"
#include "Veltor.Game/Content/Services/TypedService.h"

#include <atomic>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

namespace Veltor {

class ContentOptionsHolder;
class ContentSettingsSnapshot;

class ContentServiceSetBuilder {
public:
    ContentServiceSetBuilder() = default;
    // Disposes the builder when nobody did (errors are logged).
    ~ContentServiceSetBuilder();
    ContentServiceSetBuilder(const ContentServiceSetBuilder&) = delete;
    ContentServiceSetBuilder& operator=(const ContentServiceSetBuilder&) = delete;

    // Adds every item, in order, and answers true; or adds nothing and
    // answers false: after Build or Dispose, or when an item is not valid or
    // repeats a type or an instance of the builder or of the batch.
    bool TryAddRange(std::span<const TypedService> items);

    // The holder of a new set of the added services, with the other options.
    // InvalidOperationError after Build or Dispose; ArgumentNullError for a
    // null filter or settings; ArgumentOutOfRangeError for a mode that is
    // not defined.
    std::shared_ptr<ContentOptionsHolder> Build(ContentLoaderFilter loaderFilter,
                                                std::shared_ptr<const ContentSettingsSnapshot> settings,
                                                ContentContextMode mode, MapCacheKind mapCacheMode);

    // The first call disposes, unless Build ran (the set owns them then),
    // the Disposable instances from the last added to the first; every one
    // is tried and the first error is raised at the end. Later calls do
    // nothing.
    void Dispose();

private:
    std::vector<TypedService> entries_;
    std::unordered_set<const TypeInfo*> types_;
    std::unordered_set<const void*, ReferenceIdentityComparer, ReferenceIdentityComparer> instances_;
    bool built_ = false;
    std::atomic<bool> disposed_{false};
};

} // namespace Veltor
