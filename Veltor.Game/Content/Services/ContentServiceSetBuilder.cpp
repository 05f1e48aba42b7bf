/*
 * Gathers services batch by batch and hands them over once, to the set inside the options holder
 * that Build returns. The entry list keeps their order, while two hash sets beside it answer
 * whether a type or an instance is already taken; the three change together. Whether Build has run
 * decides who disposes the instances: this builder before it, the set after it.
 */
#include "Veltor.Game/Content/Services/ContentServiceSetBuilder.h"

#include "Veltor.Game/Content/HostOptions/ContentOptionsHolder.h"
#include "Veltor.Game/Content/Services/ContentServiceSet.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

ContentServiceSetBuilder::~ContentServiceSetBuilder() {
    RunInDestructor("a content service builder", [this] { Dispose(); });
}

bool ContentServiceSetBuilder::TryAddRange(std::span<const TypedService> items) {
    if (built_ || disposed_.load(std::memory_order_acquire)) return false;
    std::unordered_set<const TypeInfo*> batchTypes;
    // The batch's own types and instances are tracked apart from the members, so a refusal halfway
    // leaves the builder as it was. For example, one object offered under two types fails at its
    // second item, though the builder holds neither.
    std::unordered_set<const void*, ReferenceIdentityComparer, ReferenceIdentityComparer> batchInstances;
    for (const TypedService& item : items) {
        if (!item.IsValid()) return false;
        const void* instance = item.Instance.get();
        if (types_.contains(item.Type) || instances_.contains(instance)) return false;
        if (!batchTypes.insert(item.Type).second || !batchInstances.insert(instance).second) return false;
    }
    for (const TypedService& item : items) {
        entries_.push_back(item);
        types_.insert(item.Type);
        instances_.insert(item.Instance.get());
    }
    return true;
}

std::shared_ptr<ContentOptionsHolder>
ContentServiceSetBuilder::Build(ContentLoaderFilter loaderFilter,
                                std::shared_ptr<const ContentSettingsSnapshot> settings, ContentContextMode mode,
                                MapCacheKind mapCacheMode) {
    if (built_ || disposed_.load(std::memory_order_acquire))
        throw InvalidOperationError("The content services were already built or the builder was disposed.");
    // These checks run before anything is created or changed, so after a bad argument the builder
    // keeps its services and Build can be called again.
    if (!loaderFilter) throw ArgumentNullError("loaderFilter");
    if (settings == nullptr) throw ArgumentNullError("settings");
    if (!IsDefined(mode))
        throw ArgumentOutOfRangeError("mode",
                                      fmt::format("{} is not a content context mode.", static_cast<int32_t>(mode)));
    if (!IsDefined(mapCacheMode))
        throw ArgumentOutOfRangeError("mapCacheMode",
                                      fmt::format("{} is not a map cache mode.", static_cast<int32_t>(mapCacheMode)));
    auto services = std::make_shared<ContentServiceSet>(entries_);
    auto holder = ContentOptionsHolder::Create(std::move(services), std::move(loaderFilter), std::move(settings), mode,
                                               mapCacheMode);
    // From here the set owns the instances: this flag makes Dispose skip them, and clearing drops
    // the references the builder still shares with it.
    built_ = true;
    entries_.clear();
    types_.clear();
    instances_.clear();
    return holder;
}

void ContentServiceSetBuilder::Dispose() {
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    if (built_) return;
    // The list is moved to a local and the members are emptied first, so the builder holds no
    // entries while the instances are being disposed or after one of them throws.
    std::vector<TypedService> entries = std::move(entries_);
    entries_.clear();
    types_.clear();
    instances_.clear();
    DisposeServices(entries);
}

} // namespace Veltor
