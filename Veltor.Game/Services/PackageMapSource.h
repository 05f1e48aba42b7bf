#pragma once

// The map cache's source for maps saved as packages (see GridMap::Save):
// the uid is the package's content identifier, the details come from the
// header of the map's text file, and the preview is the package's saved
// preview image. Nothing here needs the content's rules, so it serves
// content without a rules module too.

#include "Veltor.Game/Services/MapEntryFactory.h"
#include "Veltor.Game/Services/MapEntrySource.h"

#include <optional>

namespace Veltor {

class PackageMapSource final : public MapEntrySource {
public:
    // Entries of grid type 0.
    PackageMapSource() = default;
    // Entries with the factory's grid type (the content's, read once).
    explicit PackageMapSource(MapEntryFactory factory) : factory_(std::move(factory)) {}

    std::unique_ptr<MapCacheEntry> CreateEntry(std::string_view uid) override;
    // GridMap::ComputeUid's errors for a package without a map.
    std::string MapUid(const ContentPackage& map) override;
    // Status available; Title, Tags (the categories), Size and each
    // player's Playable flag from the text file. ContentError naming the
    // package when the text file is missing or its Size does not read.
    MapEntryDetails ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                int32_t source) override;
    // The package's map.png; FileNotFoundError without one.
    RawImage RenderPreview(const MapEntryDetails& details) override;

    // The details' own preview image when they have one, else the
    // package's map.png: FileNotFoundError without one, ArgumentNullError
    // without a package.
    static RawImage ReadPreview(const MapEntryDetails& details);

private:
    std::optional<MapEntryFactory> factory_;
};

} // namespace Veltor
