#pragma once

// Imports a legacy isometric map (an INI text whose tile and overlay layers
// are base64 packs of compressed chunks) into an engine map package named
// after the file, in the current directory.
//
// Every step and every game-dependent table is a virtual member, so a
// concrete importer supplies the tables and overrides single steps. Legacy
// cells (rx, ry) are diamond coordinates; IsoToCell places a diamond-space
// position on the new map, which gets MapBorder cells of border around the
// legacy map. The first error ends the import: the package is built under a
// temporary sibling name and renamed only when complete, so nothing
// (and no half-written package) is left behind.

#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class ContentContext;
class EntityInitValues;
class Stream;
class GridMap;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {

class IniFile;
class UtilityContext;

class IsoMapImporter {
public:
    // The legacy map's size in legacy cells.
    struct LegacySize {
        int32_t Width = 0;
        int32_t Height = 0;
    };
    // Cells of border around the legacy map: columns left and right, rows
    // of the diamond grid at the top and bottom.
    struct Border {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Right = 0;
        int32_t Bottom = 0;
    };
    struct Footprint {
        int32_t Width = 0;
        int32_t Height = 0;
    };
    using ResourceTable = std::vector<std::pair<uint8_t, std::vector<uint8_t>>>;
    using RenameTable = std::map<std::string, std::string, std::less<>>;

    // Both overlay packs hold one byte per legacy cell, rows of PackRowLength.
    static constexpr int32_t PackSize = 0x40000;
    static constexpr int32_t PackRowLength = 512;
    static constexpr uint8_t NoOverlay = 255;
    // A legacy side longer than this cannot address the overlay packs.
    static constexpr int32_t MaximumLegacySide = 512;

    static constexpr std::string_view BasicSection = "Basic";
    static constexpr std::string_view MapSection = "Map";
    static constexpr std::string_view TheaterKey = "Theater";
    static constexpr std::string_view SizeKey = "Size";
    static constexpr std::string_view LocalSizeKey = "LocalSize";
    static constexpr std::string_view SizeDefault = "0,0,0,0";
    static constexpr std::string_view TitleKey = "Name";
    static constexpr std::string_view Author = "Imported from a legacy isometric map";
    static constexpr std::string_view TilePackSection = "TilePack";
    static constexpr std::string_view OverlayPackSection = "OverlayPack";
    static constexpr std::string_view OverlayDataSection = "OverlayDataPack";
    static constexpr std::string_view FirstObjectSection = "Units";
    static constexpr std::string_view SecondObjectSection = "Aircraft";
    // Its lines carry a sub-cell.
    static constexpr std::string_view SubCellObjectSection = "Infantry";
    static constexpr std::string_view TerrainObjectSection = "Terrain";
    static constexpr std::string_view WaypointSection = "Waypoints";
    static constexpr std::string_view LightingSection = "Lighting";
    static constexpr std::string_view PackageSuffix = ".zip";
    static constexpr std::string_view PartialSuffix = ".partial";
    static constexpr std::string_view EntityKeyPrefix = "Entity";
    static constexpr std::string_view SpawnPointType = "spawnpoint";
    static constexpr std::string_view WaypointType = "waypoint";
    static constexpr std::string_view DefaultOwner = "Neutral";
    static constexpr std::string_view AlternativeOwner = "Creeps";
    static constexpr std::string_view WorldEntry = "World";
    static constexpr std::string_view LightingComponent = "TerrainLighting";
    static constexpr std::string_view LightSourceComponent = "TerrainLightSource";
    static constexpr std::string_view RangeKey = "LightVisibility";
    static constexpr std::string_view RangeField = "Range";
    // Legacy lighting keys and their rules fields; the level key has none.
    static constexpr std::string_view LightingKeys[6] = {"Red", "Green", "Blue", "Ambient", "Ground", "Level"};
    static constexpr std::string_view LightingFields[5] = {"RedTint", "GreenTint", "BlueTint", "Intensity",
                                                           "HeightStep"};
    // Legacy light-source keys, for the fields Intensity, RedTint,
    // GreenTint and BlueTint.
    static constexpr std::string_view LightSourceKeys[4] = {"LightIntensity", "LightRedTint", "LightGreenTint",
                                                            "LightBlueTint"};

    IsoMapImporter();
    virtual ~IsoMapImporter();
    IsoMapImporter(const IsoMapImporter&) = delete;
    IsoMapImporter& operator=(const IsoMapImporter&) = delete;

    // Imports the file the second argument names; 0 on success, 1 (with a
    // console line giving the error) when the import fails.
    int Run(UtilityContext& context, std::span<const std::string> arguments);
    // The context whose line sink takes the lines of steps called outside
    // Run (null: standard output); Run sets its own for its length.
    void UseContext(const UtilityContext* context) noexcept { context_ = context; }

    // The map of the legacy file read from the stream, not yet saved: the
    // import's steps run on it in order. The errors of the steps pass on.
    std::unique_ptr<GridMap> ImportMap(ContentContext& content, Stream& stream, std::string_view fileName);
    // The map's entity definitions of the start location type.
    static int32_t SpawnPointCount(const GridMap& map);

    // The storage coordinate of the diamond-space position (x, y).
    MapCoord IsoToCell(int32_t x, int32_t y) const;
    MapCoord LegacyIsoToCell(int32_t rx, int32_t ry, int32_t legacyWidth) const;

    // Fills output from chunks of (uint16 packed size, uint16 unpacked size,
    // LZO1X block); the decoded length moves the output position.
    // InvalidDataError for a chunk header or block beyond the packed bytes
    // and for a block that does not decode into the space left.
    static void UnpackLzoChunks(std::span<const uint8_t> packed, std::span<uint8_t> output);
    // Fills output from chunks of (uint16 packed size, uint16 unpacked size,
    // command-byte LZ data), decoded through scratch. InvalidDataError when a
    // chunk header or its data lies beyond the packed bytes, a chunk decodes
    // to another length than its header gives, or it would overrun the
    // output.
    static void UnpackCommandLzChunks(std::span<const uint8_t> packed, std::span<uint8_t> output,
                                      std::span<uint8_t> scratch);

    // Overlay hooks. The index grid holds, per cell of the new map, the pack
    // index of the legacy cell there, or -1 where none lies.
    virtual bool HandleOverlay(GridMap& map, PackedCell cell, std::span<const uint8_t> data,
                               const CellValueGrid<int32_t>& indexGrid, uint8_t type);
    virtual bool TryGetOverlayResource(uint8_t type, uint8_t data, CellResource& resource);
    virtual bool AddOverlayDamage(uint8_t type, EntityInitValues& definition);
    // True when the overlay is claimed; the definition is then the entity to
    // create, or null for none.
    virtual bool TryCreateOverlayEntity(PackedCell cell, std::span<const uint8_t> types,
                                        const CellValueGrid<int32_t>& indexGrid, uint8_t type,
                                        std::unique_ptr<EntityInitValues>& definition);

    // Steps of Run, in the order Run calls them: tiles, the three object
    // sections, terrain objects, waypoints, overlays, the rules sections
    // (lighting and light sources unless overridden), bounds.
    virtual void ImportRulesSections(GridMap& map, const IniFile& ini);
    // Whether a waypoint of that number is a start location: up to 7 here.
    virtual bool IsSpawnPointNumber(int32_t number) const { return number <= 7; }
    virtual void SetMapBounds(GridMap& map, std::span<const int32_t> localSize);
    virtual void ImportLightSources(GridMap& map, const IniFile& ini);
    virtual void ImportLighting(GridMap& map, const IniFile& ini);
    virtual void ImportObjectSection(GridMap& map, const IniFile& ini, std::string_view sectionName,
                                     LegacySize legacySize);
    virtual void ImportTerrainObjects(GridMap& map, const IniFile& ini, LegacySize legacySize);
    virtual void ImportWaypoints(GridMap& map, const IniFile& ini, LegacySize legacySize);
    virtual void ImportOverlays(GridMap& map, const IniFile& ini, LegacySize legacySize);
    virtual void ImportTiles(GridMap& map, const IniFile& ini, LegacySize legacySize);

    // Tables.
    virtual std::span<const std::string> AlternativeOwnerNames() const = 0;
    virtual std::span<const std::string> LightSourceTypes() const = 0;
    // Of the object sections' types.
    virtual const RenameTable& EntityTypeRenames() const = 0;
    // Of the terrain objects' types; none here.
    virtual const RenameTable& TerrainObjectRenames() const;
    // In the table's order: the first resource listing an overlay type wins.
    virtual const ResourceTable& ResourceOverlayTypes() const = 0;
    virtual const std::map<uint8_t, int32_t>& OverlayDamageStates() const = 0;
    virtual const std::map<uint8_t, Footprint>& OverlayFootprints() const = 0;
    // An empty name: the overlay is known and creates nothing.
    virtual const std::map<uint8_t, std::string>& OverlayEntityNames() const = 0;
    virtual Border MapBorder() const { return mapBorder_; }
    virtual std::pair<int32_t, int32_t> BoundsTrim() const { return boundsTrim_; }

protected:
    // Adds the entries to the map's rules node (starting one if need be).
    static void MergeIntoRules(GridMap& map, const std::vector<TextEntry>& additions);
    // key: { component: { fields } }, the form of a rules entry.
    static TextEntry ComponentEntry(std::string_view key, std::string_view component, std::vector<TextEntry> fields);
    // Through the running command's line sink, control characters replaced
    // (the texts come from the file); standard output outside a run.
    void WriteLine(std::string_view line) const;

private:
    void Import(UtilityContext& context, std::span<const std::string> arguments);

    Border mapBorder_{1, 16, 1, 4};
    std::pair<int32_t, int32_t> boundsTrim_{0, 6};
    const UtilityContext* context_ = nullptr;
};

} // namespace Veltor::Common
