#pragma once

// What a content context needs of the engine around it: the table of
// classes that content may name, and the subsystems built on loaded content
// (map cache, rules, presentation). The application fills one at start-up
// and keeps it alive while content is loaded. A subsystem left empty is
// done without: no map cache (OpenMap refuses), no rules (rule sets and maps
// refuse), no presentation (only the translations follow file changes).

#include "Veltor.Game/Content/HostOptions/ContentModes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {

class ContentContext;
class ContentMapCache;
class ContentPresentation;
class ContentRuleSets;
class OwnerThreadDispatcher;
class TypeRegistry;

class ContentRuntime {
public:
    // (context, cache mode, the context's owner dispatcher, preview count):
    // the map cache of a context under construction.
    using MapCacheFactory = std::function<std::unique_ptr<ContentMapCache>(
        ContentContext& context, MapCacheKind mode, const std::shared_ptr<OwnerThreadDispatcher>& dispatcher,
        int32_t previewCount)>;

    // The registry must outlive the runtime.
    explicit ContentRuntime(const TypeRegistry& types) : types_(&types) {}

    const TypeRegistry& Types() const noexcept { return *types_; }

    MapCacheFactory MapCaches;
    std::shared_ptr<ContentRuleSets> Rules;
    std::shared_ptr<ContentPresentation> Presentation;

private:
    const TypeRegistry* types_;
};

} // namespace Veltor
