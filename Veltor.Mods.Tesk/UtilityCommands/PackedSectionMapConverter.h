#pragma once

// The utility sub-command that converts a 128 x 128 legacy rectangular map
// whose terrain tiles and overlays are base64 packs of compressed 8192-byte
// blocks inside the INI file.

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MemoryStream;
class Stream;
} // namespace Veltor

namespace Veltor::Tesk {

class PackedSectionMapConverter final : public TeskLegacyMapConverter {
public:
    static constexpr std::string_view CommandName = "--convert-legacy-packed-map";
    static constexpr int32_t Size = 128;
    static constexpr int32_t BlockSize = 8192;
    // Bit 29 of a block header is a flag, not part of the length.
    static constexpr uint32_t BlockLengthMask = 0xDFFFFFFF;
    static constexpr std::string_view MapPackSection = "MapPack";
    static constexpr std::string_view OverlayPackSection = "OverlayPack";
    static constexpr std::string_view ExtraActorSection = "Structures";
    static constexpr uint8_t NoOverlay = 255;
    // Stored in place of template id 0.
    static constexpr uint16_t EmptyTemplate = 255;
    static constexpr std::string_view VersionWarning = "The legacy map format version ";
    static constexpr std::string_view VersionWarningClosing = " is that of the tile-file variant; converting anyway.";
    static constexpr std::string_view SpecialWaypointKey = "waypoint-home";
    static constexpr int32_t SpecialWaypoint = 98;
    // These stand one row lower than their legacy cell.
    static constexpr std::string_view LowerPlacedTypes[4] = {"tree-tall-a", "tree-tall-b", "tree-tall-c",
                                                             "rock-tall-a"};
    static constexpr std::string_view FirstFaction = "azure";
    static constexpr std::string_view SecondFaction = "crimson";
    static constexpr std::string_view OwnerNames[10] = {"Rebels", "Guards",   "Raiders", "Settlers", "Traders",
                                                        "Nomads", "Outcasts", "Wardens", "Farmers",  "Miners"};
    // Faction (1 or 2) and legacy colour number of each owner name; other
    // owners take faction 1 and colour 4.
    static constexpr int32_t OwnerFactions[10] = {2, 1, 2, 1, 1, 1, 2, 1, 1, 1};
    static constexpr int32_t OwnerColours[10] = {3, 1, 3, 6, 2, 7, 5, 2, 8, 10};

    PackedSectionMapConverter();

    std::string_view Name() const override { return CommandName; }

    std::string TerrainObjectType(std::string_view legacyValue) override;
    PackedCell CellFromLegacyIndex(std::string_view type, int32_t legacyIndex) override;
    MutableTextEntry SaveWaypoint(int32_t number, const EntityInitValues& definition) override;
    void ImportParticipant(const Common::IniFile& document, const std::string& owner) override;
    void ImportActorSections(const Common::IniFile& document) override;
    void ImportTileData(const Common::IniFile& document, const std::string& mapFileName) override;
    void CheckFormatVersion(int32_t formatVersion) override;

    // The blocks of the section's values of keys 1, 2, 3, ... (up to the
    // first missing key), base64-decoded, in one stream at position 0.
    static std::unique_ptr<MemoryStream> ReadPackedSection(const Common::IniSection& section);
    // The blocks of packed bytes: each an int32 header giving the length of
    // command-byte LZ data that decodes into BlockSize bytes. InvalidDataError
    // for a negative length, a header or block cut short, or data that does
    // not decode into a block.
    static std::vector<uint8_t> UnpackBlocks(std::span<const uint8_t> packed);
    // Template ids (uint16, row by row), then tile indices (bytes).
    void ReadPackedTiles(Stream& stream);
    // One overlay byte a cell, row by row.
    void ReadPackedOverlays(Stream& stream);

    static const std::array<std::string, 25>& PackedOverlayNames();
    static const std::map<std::string, CellResource, std::less<>>& PackedOverlayResources();
    static const std::array<std::string, 15>& PackedOverlayEntities();
};

} // namespace Veltor::Tesk
