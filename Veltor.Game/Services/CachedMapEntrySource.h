#pragma once

// The map cache's source of entries that keep their MapEntry
// (CachedMapEntry): placeholders with the content's grid type, filled from
// the map text of a map package through MapEntry::UpdateFromPackage, their
// details mirroring the map entry's record. The uid is the package's
// content identifier, as for PackageMapSource, and previews are the map
// entry's decoded image or the package's map.png.

#include "Veltor.Game/Services/MapEntryFactory.h"
#include "Veltor.Game/Services/MapEntrySource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class MapEntryContent;

class CachedMapEntrySource final : public MapEntrySource {
public:
    struct Options {
        // The content the entries belong to; may be null (then maps have no
        // rule objects and names outside their package find nothing).
        std::shared_ptr<const MapEntryContent> Content;
        // The content's grid type, read with the first entry; null: 0.
        std::function<int32_t()> ReadGridType;
        // The compatibility texts a map may name; none: every map is.
        std::optional<std::vector<std::string>> Compatible;
    };

    explicit CachedMapEntrySource(Options options);

    // InvalidOperationError when it already serves another cache.
    void Attach(MapEntryCache& cache) override;
    MapEntryCache* Cache() const noexcept { return cache_; }
    const MapEntryContent* Content() const noexcept { return content_.get(); }

    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override;
    std::string MapUid(const ContentPackage& map) override;
    // The details of a map entry read from the package on its own (the
    // cache's entries are read by UpdateEntry instead).
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                int32_t source) override;
    // A CachedMapEntry's map entry reads the package (its errors pass out,
    // the previous record and details staying), then its details follow;
    // any other entry gets ReadDetails' details.
    void UpdateEntry(MapCacheEntry& entry, const std::shared_ptr<ContentPackage>& map,
                     const std::shared_ptr<ContentPackage>& parent, int32_t classification, int32_t source) override;
    RawImage RenderPreview(const MapEntryDetails& details) override;

private:
    const std::vector<std::string>* Compatible() const { return compatible_ ? &*compatible_ : nullptr; }

    std::shared_ptr<const MapEntryContent> content_;
    MapEntryFactory grid_;
    std::optional<std::vector<std::string>> compatible_;
    MapEntryCache* cache_ = nullptr;
};

} // namespace Veltor
