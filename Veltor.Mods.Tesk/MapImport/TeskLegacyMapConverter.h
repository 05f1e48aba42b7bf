#pragma once

// Converts a legacy rectangular map (an INI text of named sections) into an
// engine map package named after the file, in the current directory: the
// grid with its tiles and bounds, the actors, terrain objects, waypoints and
// spawn points, the participants and the map's own rules (briefing, videos,
// smudges).
//
// The class carries the conversion both legacy variants share; a concrete
// converter supplies the tile data, the participants' factions and colours,
// the terrain-object types and the judgement of the format version. The
// legacy texts (sections, keys, markers, owners, types) are the constants
// below, so that another dialect changes only them. The first error ends a
// run with status 1 and one console line, and nothing is written: the
// package is built under a temporary sibling name and renamed only when
// complete.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class ContentContext;
class EntityInitValues;
class GridMap;
} // namespace Veltor

namespace Veltor::Common {
class IniFile;
class IniSection;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class TeskLegacyMapConverter : public Common::UtilityCommand {
public:
    // The file's basic and map sections.
    static constexpr std::string_view BasicSection = "Basic";
    static constexpr std::string_view PlayerKey = "Player";
    // A player key of this value marks a multiplayer map.
    static constexpr std::string_view MultiplayerPlayer = "Multiplayer";
    static constexpr std::string_view TitleKey = "Name";
    static constexpr std::string_view Author = "Converted from a legacy rectangular map";
    static constexpr std::string_view FormatKey = "Format";
    // The default of the format and bound keys.
    static constexpr std::string_view NumericDefault = "0";
    static constexpr std::string_view MapSection = "Map";
    static constexpr std::string_view TilesetKey = "Theater";
    static constexpr std::string_view DefaultTileset = "TEMPERATE";
    static constexpr int32_t TilesetNameLength = 8;
    static constexpr std::string_view ColumnKey = "X";
    static constexpr std::string_view RowKey = "Y";
    static constexpr std::string_view WidthKey = "Width";
    static constexpr std::string_view HeightKey = "Height";
    static constexpr std::string_view MissingTilesetMessage = "The content has no tile set named ";
    static constexpr std::string_view UnknownTileMessage = "Unknown tile replaced at ";
    static constexpr std::string_view PackageSuffix = ".zip";
    static constexpr std::string_view PartialSuffix = ".partial";
    static constexpr std::string_view DoneMessage = " written.";
    static constexpr std::string_view FailureMessage = "The map was not converted: ";

    // Rules additions: the rules world entry and what goes under it.
    static constexpr std::string_view WorldEntry = "World";
    static constexpr std::string_view MissionDataEntry = "MissionData";
    // The section and, under the mission data, the entry of the briefing.
    static constexpr std::string_view BriefingSection = "Briefing";
    // Marks a line break inside a legacy briefing value.
    static constexpr std::string_view BriefingBreak = "@@";
    static constexpr std::string_view LineBreak = "\n";
    // A value of the rules text holds no line break: it is written so.
    static constexpr std::string_view StoredLineBreak = "\\n";
    // The videos are keys of the basic section.
    static constexpr std::string_view VideoSection = BasicSection;
    // Values that name no video.
    static constexpr std::string_view VideoMarkers[3] = {"None", ColumnKey, "<none>"};
    static constexpr std::string_view LegacyVideoKeys[5] = {"Intro", "Brief", "Action", "Win", "Lose"};
    static constexpr std::string_view VideoKeys[5] = {"IntroVideo", "BriefingVideo", "StartVideo", "WinVideo",
                                                      "LossVideo"};
    static constexpr std::string_view VideoSuffix = ".video";
    static constexpr std::string_view SmudgeSection = "Smudge";
    // Smudge kinds are type prefixes.
    static constexpr std::string_view FirstSmudgeKind = "crater";
    static constexpr std::string_view SecondSmudgeKind = "scorch";
    static constexpr std::string_view FirstSmudgeLayer = "SmudgeLayer@craters";
    static constexpr std::string_view SecondSmudgeLayer = "SmudgeLayer@scorches";
    static constexpr std::string_view InitialSmudges = "InitialSmudges";
    static constexpr std::string_view SmudgeSeparator = ",";

    // Entity sections.
    static constexpr std::string_view FirstActorSection = "Units";
    static constexpr std::string_view SecondActorSection = "Aircraft";
    // Its lines carry a sub-cell (part 4) and their facing in part 6.
    static constexpr std::string_view SubCellActorSection = "Infantry";
    static constexpr std::string_view TerrainObjectSection = "Terrain";
    static constexpr std::string_view WaypointSection = "Waypoints";
    // An actor line without an owner belongs to this one.
    static constexpr std::string_view DefaultOwner = MapPlayerSet::NeutralName;
    // The owner of terrain objects, waypoints and overlays; both its flags
    // are set.
    static constexpr std::string_view NeutralOwner = MapPlayerSet::NeutralName;
    static constexpr std::string_view EntityKeyPrefix = "Entity";
    static constexpr std::string_view SpawnPointType = "spawnpoint";
    static constexpr std::string_view WaypointType = "waypoint";
    // Waypoints below this number of a multiplayer map are spawn points.
    static constexpr int32_t SpawnWaypointLimit = 8;
    static constexpr std::string_view UnknownTypePrefix = "Unknown entity type '";
    static constexpr std::string_view BadLinePrefix = "Unreadable line '";
    static constexpr std::string_view SkippedClosing = "'; skipped.";

    // Participants.
    static constexpr std::string_view AllianceKey = "Allies";
    static constexpr std::string_view UnknownOwnerKeyFormat = "Unknown key '{}={}' of owner '{}' skipped.";
    static constexpr std::string_view ColourNames[10] = {"Gold", "Silver", "Red",  "Pale",  "Yellow",
                                                         "Teal", "Brown",  "Lime", "White", "Grey"};

    // Overlay names of both variants, by their legacy number.
    static constexpr std::string_view OverlayNames[24] = {
        "sandbags",  "chain-fence", "stone-wall",  "wood-fence", "barbed-wire", "ore1",
        "ore2",      "ore3",        "ore4",        "gems1",      "gems2",       "gems3",
        "gems4",     "wood-crate",  "steel-crate", "barrel",     "flag-post",   "fence-gate",
        "lamp-post", "signpost",    "road-marks",  "pole-a",     "pole-b",      "concrete-wall"};

    // The column and row of a legacy cell index.
    struct WaypointEntry {
        int32_t Number = 0;
        int32_t Column = 0;
        int32_t Row = 0;
    };

    explicit TeskLegacyMapConverter(int32_t mapSize);
    ~TeskLegacyMapConverter() override;
    TeskLegacyMapConverter(const TeskLegacyMapConverter&) = delete;
    TeskLegacyMapConverter& operator=(const TeskLegacyMapConverter&) = delete;

    // The command's name and the map file name.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Converts the file the second argument names; 0 on success, 1 (after
    // one console line giving the error) when the conversion fails.
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;
    // The context whose line sink takes the lines of steps called outside
    // Run (null: standard output); Run sets its own for its length.
    void UseContext(const Common::UtilityContext* context) noexcept { context_ = context; }

    // Hooks.
    virtual std::string TerrainObjectType(std::string_view legacyValue) = 0;
    // Column index mod MapSize, row index div MapSize (the type is not
    // read here). DivideByZeroError for MapSize 0.
    virtual PackedCell CellFromLegacyIndex(std::string_view type, int32_t legacyIndex);
    // Keyed by the waypoint type and the number.
    virtual MutableTextEntry SaveWaypoint(int32_t number, const EntityInitValues& definition);
    // Chooses faction and colour of the owner and calls AddMapParticipant.
    virtual void ImportParticipant(const Common::IniFile& document, const std::string& owner) = 0;
    // The three actor sections; a converter may add one after them.
    virtual void ImportActorSections(const Common::IniFile& document);
    // Fills the map's terrain tiles.
    virtual void ImportTileData(const Common::IniFile& document, const std::string& mapFileName) = 0;
    // Judges the legacy format version; never fails a conversion here.
    virtual void CheckFormatVersion(int32_t formatVersion) = 0;

    // Header.
    // The format key as a decimal number; 0 when it is none.
    static int32_t ReadFormatVersion(const Common::IniSection& basicSection);
    // The tile set key cut to eight characters, upper-cased (ASCII).
    static std::string ReadTilesetName(const Common::IniSection& mapSection);
    // The text's first maximumLength characters. ArgumentOutOfRangeError
    // for a negative maximum.
    static std::string ClampLength(std::string_view text, int32_t maximumLength);
    // Bounds from the column, row, width and height keys. FormatError for a
    // value that is no number; InvalidDataError naming the four when the
    // area is empty or leaves the map.
    static void ApplyMapBounds(GridMap& map, const Common::IniSection& mapSection);
    // Gives every cell whose tile the tile set lacks the default tile, one
    // console line each.
    void RepairUnknownTiles(GridMap& map) const;
    // (index mod width, index div width), truncating. DivideByZeroError for
    // width 0, OverflowError for INT32_MIN and -1.
    static std::pair<int32_t, int32_t> SplitCellIndex(int32_t index, int32_t width);

    // Rules additions, under the rules world entry of the map's rules node.
    MutableTextEntry OpenRulesWorldEntry() const;
    void StoreRulesWorldEntry(const MutableTextEntry& worldEntry);
    void ImportBriefing(const Common::IniFile& document);
    // InvalidOperationError when the section is missing.
    void ImportVideoNames(const Common::IniFile& document, std::string_view sectionName);
    void ImportSmudges(const Common::IniFile& document, std::string_view sectionName);

    // Entity definitions. A bad actor line, one off the map or of an
    // unknown type is logged and skipped; a bad terrain-object or waypoint
    // line, or one off the map, ends the conversion.
    void ImportActorSection(const Common::IniFile& document, std::string_view sectionName,
                            std::vector<std::string>& names, GridMap& map);
    void ImportTerrainObjects(const Common::IniFile& document);
    void ImportWaypoints(const Common::IniSection& waypointSection);
    WaypointEntry ParseWaypointEntry(std::string_view key, std::string_view value) const;

    // Participants. The record replaces one of the same name (the set's
    // default neutral party among them) in its place, or is added at the
    // end. KeyNotFoundError for a colour name the table lacks.
    void AddMapParticipant(const std::string& owner, std::string_view faction, std::string_view colourName,
                           const Common::IniFile& document, std::span<const std::string> knownNames,
                           MapPlayerSet& participants) const;
    static const OrderedMap<std::string, ArgbColor>& LegacyParticipantColours();

    ContentContext* Content = nullptr;
    std::unique_ptr<GridMap> Map;
    // The owners the actor sections name, each once, in the order met.
    std::vector<std::string> ParticipantNames;
    MapPlayerSet MapParticipants;
    const int32_t MapSize;
    bool SinglePlayer = false;
    int32_t SpawnCount = 0;

protected:
    // Through the running command's line sink, control characters replaced.
    void WriteLine(std::string_view line) const;
    // The key of the next entity definition of a step that has collected
    // `collected` so far.
    std::string NextEntityKey(std::size_t collected) const;
    // CellFromLegacyIndex for a legacy index of the map's square whose cell
    // lies on the map; InvalidDataError naming the index otherwise (packed
    // cells wrap, so the index is checked before it is packed).
    PackedCell CellOnMap(std::string_view type, int32_t legacyIndex, std::string_view what);
    // The map being built; InvalidOperationError before a run made one.
    GridMap& CurrentMap() const;

private:
    void Convert(Common::UtilityContext& context, std::span<const std::string> arguments);

    const Common::UtilityContext* context_ = nullptr;
};

} // namespace Veltor::Tesk
