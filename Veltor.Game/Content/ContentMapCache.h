#pragma once

// What loaded content needs of its map cache: the maps the content can
// open, and the stopping of the cache's preview loader. The map cache
// implements it; ContentRuntime::MapCaches makes one per content context.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {

class CompletionTask;
class ContentPackage;

class ContentMapCache {
public:
    // The map status of an entry that can be opened.
    static constexpr int32_t AvailableStatus = 0;

    // What the cache knows of one map.
    struct Entry {
        int32_t Status = AvailableStatus;
        // The map's package; set for an available map.
        std::shared_ptr<ContentPackage> Package;
    };

    virtual ~ContentMapCache() = default;

    // The entry of a map id (a placeholder with a status other than
    // AvailableStatus for a map the cache does not have).
    virtual Entry Get(std::string_view mapId) = 0;

    // Any thread: the status of a map id as the cache holds it, without
    // making an entry; none for a map it does not know.
    virtual std::optional<int32_t> StatusSnapshot(std::string_view mapId) const = 0;

    // Marks the cache as stopping and wakes its preview loader; the task
    // finishes when the loader has ended (null when there is no loader).
    virtual std::shared_ptr<CompletionTask> QueuePreviewLoad() = 0;

    // Releases the cache once; later calls do nothing.
    virtual void Dispose() = 0;

protected:
    ContentMapCache() = default;
    ContentMapCache(const ContentMapCache&) = default;
    ContentMapCache& operator=(const ContentMapCache&) = default;
};

} // namespace Veltor
