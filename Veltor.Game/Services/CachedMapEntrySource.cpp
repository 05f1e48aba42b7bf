/*
 * Creates cache entries that own a MapEntry and fills them from map packages. UpdateEntry reads a
 * package into an entry's lasting map, whereas ReadDetails uses a temporary one and returns only
 * the details. Both share the content, the grid type and the compatibility list, and hand on the
 * cache set by Attach.
 */
#include "Veltor.Game/Services/CachedMapEntrySource.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/CachedMapEntry.h"
#include "Veltor.Game/Services/PackageMapSource.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

// Replaces an empty function with one that returns 0, so the factory always receives something it
// can call.
std::function<int32_t()> GridReader(std::function<int32_t()> read) {
    if (read) return read;
    return [] { return 0; };
}

} // namespace

CachedMapEntrySource::CachedMapEntrySource(Options options)
    : content_(options.Content), grid_(GridReader(std::move(options.ReadGridType))),
      compatible_(std::move(options.Compatible)) {}

void CachedMapEntrySource::Attach(MapEntryCache& cache) {
    // The first cache stays for good: attaching it again is harmless, attaching another one
    // throws. Entries made before the first Attach are given a null cache.
    if (cache_ != nullptr && cache_ != &cache)
        throw InvalidOperationError("This map source serves another map cache already.");
    cache_ = &cache;
}

std::unique_ptr<MapCacheEntry> CachedMapEntrySource::CreateEntry(std::string_view uid) {
    return std::make_unique<CachedMapEntry>(std::string(uid), grid_.GridType(), content_.get(), cache_);
}

std::string CachedMapEntrySource::MapUid(const ContentPackage& map) { return GridMap::ComputeUid(map); }

MapEntryDetails CachedMapEntrySource::ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                                  int32_t /*source*/) {
    if (map == nullptr) throw ArgumentNullError("map");
    // This map lives only for the call. Unlike UpdateEntry, the read below passes no parent
    // package.
    MapEntry entry(content_.get(), MapUid(*map), grid_.GridType(), cache_);
    entry.UpdateFromPackage(map, nullptr, classification, Compatible(), grid_.GridType(), nullptr);
    // The details are copied before the package is cleared from the entry, so details.Package
    // still refers to it.
    MapEntryDetails details = CachedMapEntry::DetailsOf(entry);
    // The package belongs to the caller, not to this passing entry.
    entry.SetOpenedPackage(nullptr);
    return details;
}

void CachedMapEntrySource::UpdateEntry(MapCacheEntry& entry, const std::shared_ptr<ContentPackage>& map,
                                       const std::shared_ptr<ContentPackage>& parent, int32_t classification,
                                       int32_t source) {
    auto* cached = dynamic_cast<CachedMapEntry*>(&entry);
    // An entry of another class has no map to update, so the base implementation handles it, and
    // the null check below does not apply to it.
    if (cached == nullptr) {
        MapEntrySource::UpdateEntry(entry, map, parent, classification, source);
        return;
    }
    if (map == nullptr) throw ArgumentNullError("map");
    cached->Map().UpdateFromPackage(map, parent, classification, Compatible(), grid_.GridType(), nullptr);
    // Reached only if the update did not throw, so a failed read leaves the earlier details in
    // place.
    cached->SyncDetails();
}

RawImage CachedMapEntrySource::RenderPreview(const MapEntryDetails& details) {
    return PackageMapSource::ReadPreview(details);
}

} // namespace Veltor
