/*
 * Supplies the default entry update: the details read from the package become a shared constant
 * object, which the entry receives whole and never field by field.
 */
#include "Veltor.Game/Services/MapEntrySource.h"

#include "Veltor.Game/Services/MapCacheEntry.h"

namespace Veltor {

void MapEntrySource::UpdateEntry(MapCacheEntry& entry, const std::shared_ptr<ContentPackage>& map,
                                 const std::shared_ptr<ContentPackage>& /*parent*/, int32_t classification,
                                 int32_t source) {
    entry.SetDetails(std::make_shared<const MapEntryDetails>(ReadDetails(map, classification, source)));
}

} // namespace Veltor
