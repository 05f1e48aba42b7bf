#pragma once

// Makes the map cache's entries for uids it has not seen, each with the
// content's grid type. The grid type is read when the first entry is made,
// then kept.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {

class MapCacheEntry;

class MapEntryFactory {
public:
    // ArgumentNullError for an empty reader (GridTypeSource::Read, say).
    explicit MapEntryFactory(std::function<int32_t()> readGridType);

    std::unique_ptr<MapCacheEntry> Create(std::string_view uid);
    // Read on the first call; a failed read is tried again on the next.
    int32_t GridType();

private:
    std::function<int32_t()> readGridType_;
    std::optional<int32_t> gridType_;
};

} // namespace Veltor
