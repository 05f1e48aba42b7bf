/*
 * Builds cache entries from a copy of the uid and a grid type that a stored callback supplies.
 */
#include "Veltor.Game/Services/MapEntryFactory.h"

#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <string>

namespace Veltor {

MapEntryFactory::MapEntryFactory(std::function<int32_t()> readGridType) : readGridType_(std::move(readGridType)) {
    if (!readGridType_) throw ArgumentNullError("readGridType");
}

int32_t MapEntryFactory::GridType() {
    // Assigned only once the callback has returned, so a grid type of 0 still counts as read.
    if (!gridType_) gridType_ = readGridType_();
    return *gridType_;
}

std::unique_ptr<MapCacheEntry> MapEntryFactory::Create(std::string_view uid) {
    return std::make_unique<MapCacheEntry>(std::string(uid), GridType());
}

} // namespace Veltor
