#pragma once

// The utility sub-command that converts a 64 x 64 legacy rectangular map
// whose terrain tiles are in a binary file beside the INI file and whose
// overlays are an INI section keyed by cell index.

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class TileFileMapConverter final : public TeskLegacyMapConverter {
public:
    static constexpr std::string_view CommandName = "--convert-legacy-tile-map";
    static constexpr int32_t Size = 64;
    // Replaces the map file name's last four characters.
    static constexpr std::string_view TileFileSuffix = ".tiles";
    static constexpr std::string_view OverlaySection = "Overlay";
    static constexpr std::string_view VersionWarning = "The legacy map format version ";
    static constexpr std::string_view VersionWarningClosing =
        " is that of the packed-section variant; converting anyway.";
    // Waypoints 26, 25 and 27 get these keys.
    static constexpr std::string_view SpecialWaypointKeys[3] = {"waypoint-home", "waypoint-reinforce",
                                                                "waypoint-special"};
    // Terrain-object renames.
    static constexpr std::string_view RenameSources[2] = {"legacy-mine-a", "legacy-mine-b"};
    static constexpr std::string_view RenameTargets[2] = {"mine-a", "mine-b"};
    // These stand one row lower than their legacy cell.
    static constexpr std::string_view LowerPlacedTypes[7] = {
        RenameSources[0], RenameSources[1], "tree-tall-a", "tree-tall-b", "tree-tall-c", "rock-tall-a", "rock-tall-b"};
    static constexpr std::string_view FirstFaction = "wardens";
    static constexpr std::string_view SecondFaction = "raiders";
    // The owners with their own faction and colour; others take the first
    // faction and colour 4.
    static constexpr std::string_view FirstOwner = "Wardens";
    static constexpr std::string_view SecondOwner = "Raiders";

    TileFileMapConverter();

    std::string_view Name() const override { return CommandName; }

    std::string TerrainObjectType(std::string_view legacyValue) override;
    PackedCell CellFromLegacyIndex(std::string_view type, int32_t legacyIndex) override;
    MutableTextEntry SaveWaypoint(int32_t number, const EntityInitValues& definition) override;
    void ImportParticipant(const Common::IniFile& document, const std::string& owner) override;
    void ImportTileData(const Common::IniFile& document, const std::string& mapFileName) override;
    void CheckFormatVersion(int32_t formatVersion) override;

    // A template id byte and a tile index byte a cell, row by row.
    // EndOfStreamError when the file ends early.
    void ReadTileFile(Stream& stream);
    // InvalidDataError naming the index of an entry off the map.
    void ReadOverlaySection(const Common::IniFile& document);

    static const std::map<std::string, CellResource, std::less<>>& TileFileOverlayResources();
    static const std::array<std::string, 14>& TileFileOverlayEntities();
};

} // namespace Veltor::Tesk
