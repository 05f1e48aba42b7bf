/*
 * Converts a legacy INI map into a map package. Run turns a standard exception into a console
 * message and status 1, while Convert does the work: it clears the state of the last run, reads
 * the header, picks the tile set, creates a blank square map and then fills it section by section.
 * The import steps share Map, SinglePlayer, ParticipantNames and SpawnCount, so their order
 * matters: the header comes before the waypoints, and the actors and waypoints come before the
 * participants. Briefing, videos and smudges are written into one world entry of the map's rules
 * node, which each step reopens and stores again.
 */
#include "Veltor.Mods.Tesk/MapImport/TeskLegacyMapConverter.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Map/TextEntryList.h"
#include "Veltor.Game/Map/TileSetMapNotification.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <tuple>

namespace Veltor::Tesk {

namespace TeskLegacyMapConverterDetail {

namespace Support = Common::MapImportSupport;

// Scans left to right and resumes after each match, so inserted text is not searched again and
// `to` may contain `from`. `from` must not be empty, because the scan advances past a match by its
// length.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// Finds the mission data entry or appends an empty one. The result refers into worldEntry's child
// vector, so use it before adding further children to worldEntry, which may move them.
MutableTextEntry& MissionDataOf(MutableTextEntry& worldEntry) {
    if (MutableTextEntry* found = worldEntry.Node.FindEntry(TeskLegacyMapConverter::MissionDataEntry)) return *found;
    worldEntry.Node.Children.emplace_back(SharedText(TeskLegacyMapConverter::MissionDataEntry),
                                          MutableTextNode(SharedText(std::string())), SharedText());
    return worldEntry.Node.Children.back();
}

// Insertion-ordered sets: the saved map must not depend on hash order.
void AddDistinct(std::vector<std::string>& set, std::string_view name) {
    // Names compare exactly, so two spellings that differ in case count as two names.
    if (std::find(set.begin(), set.end(), name) == set.end()) set.emplace_back(name);
}

bool Contains(std::span<const std::string> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TextEntry DefinitionEntry(std::string key, const EntityInitValues& definition) {
    return TextEntry(SharedText(std::move(key)), definition.Save(), SharedText());
}

} // namespace TeskLegacyMapConverterDetail

using TeskLegacyMapConverterDetail::Support::ParseNumber;
using TeskLegacyMapConverterDetail::Support::PartAt;
using TeskLegacyMapConverterDetail::Support::SplitKeepingEmpty;
using TeskLegacyMapConverterDetail::Support::TryParseNumber;

TeskLegacyMapConverter::TeskLegacyMapConverter(int32_t mapSize) : MapSize(mapSize) {}
TeskLegacyMapConverter::~TeskLegacyMapConverter() = default;

// The map file name is the second argument, so at least two are needed.
bool TeskLegacyMapConverter::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() > 1;
}

int TeskLegacyMapConverter::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    // WriteLine prints through context_, so it has to be set before Convert starts. The earlier
    // pointer is kept to be put back at the end.
    const Common::UtilityContext* previous = context_;
    context_ = &context;
    int status = 0;
    try {
        Convert(context, arguments);
    } catch (const std::exception& error) {
        WriteLine(fmt::format("{}{}", FailureMessage, error.what()));
        status = 1;
    }
    // Put back after the handler, because the failure message is also written through context_.
    context_ = previous;
    return status;
}

void TeskLegacyMapConverter::WriteLine(std::string_view line) const {
    Common::MapImportSupport::WriteConsoleLine(context_, line);
}

// Convert resets Map at its start and fills it once the tile set is known, so a step that calls
// this must run after CreateBlank.
GridMap& TeskLegacyMapConverter::CurrentMap() const {
    if (Map == nullptr) throw InvalidOperationError("The converter has no map before a run makes one.");
    return *Map;
}

// Callers pass the number of entries they have gathered but not yet appended, since the map does
// not hold those yet and their keys are already taken.
std::string TeskLegacyMapConverter::NextEntityKey(std::size_t collected) const {
    return Common::MapImportSupport::NextEntityKey(CurrentMap(), collected, EntityKeyPrefix);
}

void TeskLegacyMapConverter::Convert(Common::UtilityContext& context, std::span<const std::string> arguments) {
    // A run starts afresh: nothing of an earlier map's owners, spawn points
    // or kind carries over into this one.
    ParticipantNames.clear();
    SpawnCount = 0;
    SinglePlayer = false;
    Map.reset();
    MapParticipants = MapPlayerSet();

    Content = &context.Content();
    context.Publish();
    // Run does not call ValidateArguments, so the count is checked here before the second argument
    // is read.
    if (arguments.size() < 2) throw IndexOutOfRangeError("The conversion needs the name of a map file.");
    const std::string& mapFileName = arguments[1];
    const std::filesystem::path filePath = mapFileName;
    const Common::IniFile document(std::make_unique<FileStream>(filePath, FileOpenMode::Read));

    const Common::IniSection basic = document.GetSection(BasicSection);
    const std::string player = basic.GetValue(PlayerKey, "");
    // An empty player value leaves the multiplayer default set above. Any other value than
    // MultiplayerPlayer makes a single-player map, and ImportWaypoints then creates no spawn
    // points.
    if (!player.empty()) SinglePlayer = player != MultiplayerPlayer;
    const Common::IniSection mapSection = document.GetSection(MapSection);
    CheckFormatVersion(ReadFormatVersion(basic));

    const std::string tilesetName = Common::MapImportSupport::AsciiUpperCase(ReadTilesetName(mapSection));
    // The shared pointers defaults and tileSets must stay in scope as long as ruleSet and tileSet
    // are used, because those are plain pointers to what they hold.
    std::shared_ptr<const MapRules> defaults = Content->LazyValueA();
    const auto* ruleSet = dynamic_cast<const RuleSet*>(defaults.get());
    if (ruleSet == nullptr) throw InvalidCastError("The content's default rules are not a rule set.");
    const std::shared_ptr<const RuleSet::TileSetTable> tileSets = ruleSet->TileSets(*Content);
    const std::shared_ptr<const MapTileSet>* tileSet = tileSets->Find(tilesetName);
    if (tileSet == nullptr || *tileSet == nullptr)
        throw InvalidDataError(fmt::format("{}{}", MissingTilesetMessage, tilesetName));

    // The grid is MapSize by MapSize, the same width that SplitCellIndex is given when legacy cell
    // indices are decoded. A grid of another width would put objects in the wrong cells.
    Map = GridMap::CreateBlank(*Content, **tileSet, MapSize, MapSize);
    // Without a title in the header the file name serves, less its directory and extension:
    // "maps/alpha.ini" gives "alpha".
    Map->Title = basic.GetValue(TitleKey, filePath.stem().string());
    Map->SecondaryText = std::string(Author);
    ApplyMapBounds(*Map, mapSection);
    ImportTileData(document, mapFileName);

    ImportTerrainObjects(document);
    ImportBriefing(document);
    ImportVideoNames(document, VideoSection);
    ImportActorSections(document);
    ImportSmudges(document, SmudgeSection);
    ImportWaypoints(document.GetSection(WaypointSection));

    // This has to follow the actor sections and the waypoints, which fill ParticipantNames and
    // SpawnCount. If no actor line supplied an owner, the set is built from the number of spawn
    // points; otherwise the count is 0 and the named owners are imported one by one.
    MapParticipants = MapPlayerSet(*Map->Rules(), ParticipantNames.empty() ? SpawnCount : 0);
    for (const std::string& name : ParticipantNames) ImportParticipant(document, name);
    Map->FirstEntryList = TextEntryList(std::make_shared<const std::vector<TextEntry>>(MapParticipants.ToEntries()));

    // The cast gives null for a tile set that does not take this notification, and the step is
    // then skipped. It comes before the repair, so a tile changed here is still checked.
    if (const auto* notification = dynamic_cast<const TileSetMapNotification*>(&Map->Rules()->TileSet()))
        notification->MapConverted(*Map);
    RepairUnknownTiles(*Map);

    // The stem carries no directory, so the output name does not include the input's folder.
    const std::string outputName = filePath.stem().string() + std::string(PackageSuffix);
    Common::MapImportSupport::SavePackageAtomically(*Map, outputName, PartialSuffix);
    WriteLine(fmt::format("{}{}", outputName, DoneMessage));
}

// Header.

int32_t TeskLegacyMapConverter::ReadFormatVersion(const Common::IniSection& basicSection) {
    // Text that does not parse as a number counts as version 0 instead of ending the run.
    return TryParseNumber<int32_t>(basicSection.GetValue(FormatKey, NumericDefault)).value_or(0);
}

std::string TeskLegacyMapConverter::ReadTilesetName(const Common::IniSection& mapSection) {
    return Common::MapImportSupport::AsciiUpperCase(
        ClampLength(mapSection.GetValue(TilesetKey, DefaultTileset), TilesetNameLength));
}

// Keeps the longest prefix of whole characters that fits. With a maximum of 3, "aé😀" gives "aé":
// the first two characters take one unit each, and the emoji would bring the total to 4.
std::string TeskLegacyMapConverter::ClampLength(std::string_view text, int32_t maximumLength) {
    if (maximumLength < 0) throw ArgumentOutOfRangeError("maximumLength", "The maximum length is negative.");
    // Lengths count UTF-16 units, and a cut never splits a UTF-8 sequence.
    std::size_t at = 0;
    int64_t units = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of the sequence. A stray continuation byte (0x80 to 0xBF)
        // falls through to length 1, so the loop still moves on.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair, two units, in
        // UTF-16.
        const int64_t width = length == 4 ? 2 : 1;
        if (units + width > maximumLength) break;
        units += width;
        // The minimum keeps the position inside the text when its last sequence is cut short;
        // substr and the loop condition rely on that.
        at = std::min(text.size(), at + length);
    }
    return std::string(text.substr(0, at));
}

void TeskLegacyMapConverter::ApplyMapBounds(GridMap& map, const Common::IniSection& mapSection) {
    const auto read = [&mapSection](std::string_view key) {
        return ParseNumber<int32_t>(mapSection.GetValue(key, NumericDefault), key);
    };
    // The values are widened to 64 bits so that x + w and y + h in the check below cannot
    // overflow, even for 2147483647 + 1.
    const int64_t x = read(ColumnKey);
    const int64_t y = read(RowKey);
    const int64_t w = read(WidthKey);
    const int64_t h = read(HeightKey);
    // A playable area that is empty or leaves the grid would save a map no
    // match can be played on.
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > map.Width() || y + h > map.Height())
        throw InvalidDataError(fmt::format("The map bounds {},{},{},{} do not lie within the {} x {} map.", x, y, w, h,
                                           map.Width(), map.Height()));
    // Both corners are inclusive, hence the minus one: x = 10 and w = 20 cover columns 10 to 29.
    // The check above ensures that the narrowed values fit.
    map.SetBounds(MapCoord(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                  MapCoord(static_cast<int32_t>(x + w - 1), static_cast<int32_t>(y + h - 1)));
}

// Replaces tiles the tile set cannot describe with its default tile and writes a line for each
// one. The lookup matters just for its success; the info it fills in is not used.
void TeskLegacyMapConverter::RepairUnknownTiles(GridMap& map) const {
    const MapTileSet& tileSet = map.Rules()->TileSet();
    for (int32_t row = 0; row < map.Height(); ++row)
        for (int32_t column = 0; column < map.Width(); ++column) {
            const MapCoord coord(column, row);
            TerrainTileInfo info;
            if (tileSet.TryGetTileInfo(map.Tiles()[coord], info)) continue;
            map.Tiles().Set(coord, tileSet.DefaultTile());
            WriteLine(fmt::format("{}{}", UnknownTileMessage, coord.ToString()));
        }
}

// Indices run row by row, and the result is column first, then row. With width 128, index 130
// gives column 2, row 1.
std::pair<int32_t, int32_t> TeskLegacyMapConverter::SplitCellIndex(int32_t index, int32_t width) {
    return {Remainder(index, width), Divide(index, width)};
}

// Rules additions.

MutableTextEntry TeskLegacyMapConverter::OpenRulesWorldEntry() const {
    // Returns an editable copy of the stored world entry, or an empty one if there is none. Edits
    // reach the map when the caller passes the copy to StoreRulesWorldEntry.
    const GridMap& map = CurrentMap();
    if (map.SectionNode1.has_value())
        if (const TextEntry* found = map.SectionNode1->EntryWithKey(WorldEntry))
            return MutableTextEntry::FromEntry(*found);
    return MutableTextEntry(SharedText(WorldEntry), MutableTextNode(SharedText(std::string())), SharedText());
}

void TeskLegacyMapConverter::StoreRulesWorldEntry(const MutableTextEntry& worldEntry) {
    GridMap& map = CurrentMap();
    std::vector<TextEntry> children;
    if (map.SectionNode1.has_value()) {
        const std::span<const TextEntry> old = map.SectionNode1->Children();
        children.assign(old.begin(), old.end());
    }
    // The first child with the world key is replaced in place, so its siblings keep their order;
    // without one the entry goes at the end. Since the whole entry is replaced, callers must start
    // from OpenRulesWorldEntry or they would drop what earlier steps stored.
    const auto found = std::find_if(children.begin(), children.end(),
                                    [](const TextEntry& child) { return child.Key() == WorldEntry; });
    if (found == children.end())
        children.push_back(worldEntry.ToEntry());
    else
        *found = worldEntry.ToEntry();
    // A new map has no rules node yet: the entry starts one.
    map.SectionNode1 = map.SectionNode1.has_value() ? map.SectionNode1->WithChildren(children)
                                                    : TextNode(SharedText(std::string()), std::move(children));
}

void TeskLegacyMapConverter::ImportBriefing(const Common::IniFile& document) {
    using TeskLegacyMapConverterDetail::ReplaceAll;
    const Common::IniSection section = document.GetSection(BriefingSection, true);
    std::string text;
    // Values are joined in section order with nothing between them, and the keys are not used.
    // Break markers are replaced within each value, so one spread over two values is not
    // recognised.
    for (const auto& [key, value] : section) text += ReplaceAll(value, BriefingBreak, LineBreak);
    if (text.empty()) return;
    MutableTextEntry world = OpenRulesWorldEntry();
    // The second replacement works on the joined text, turning line breaks into their stored form,
    // both those made from markers and those that were already in a value.
    TeskLegacyMapConverterDetail::MissionDataOf(world).Node.Children.emplace_back(
        SharedText(BriefingSection), SharedText(ReplaceAll(text, LineBreak, StoredLineBreak)), SharedText());
    StoreRulesWorldEntry(world);
}

void TeskLegacyMapConverter::ImportVideoNames(const Common::IniFile& document, std::string_view sectionName) {
    const Common::IniSection section = document.GetSection(sectionName);
    std::vector<MutableTextEntry> videos;
    for (const auto& [key, value] : section) {
        // Marker values are compared as written, before lower-casing, and add no video entry.
        if (std::find(std::begin(VideoMarkers), std::end(VideoMarkers), value) != std::end(VideoMarkers)) continue;
        const auto* legacy = std::find(std::begin(LegacyVideoKeys), std::end(LegacyVideoKeys), key);
        if (legacy == std::end(LegacyVideoKeys)) continue;
        // The position found in LegacyVideoKeys picks the new key from VideoKeys, so the two
        // arrays must keep the same order and change together.
        videos.emplace_back(SharedText(VideoKeys[legacy - std::begin(LegacyVideoKeys)]),
                            SharedText(AsciiLowerCase(value) + std::string(VideoSuffix)), SharedText());
    }
    if (videos.empty()) return;
    MutableTextEntry world = OpenRulesWorldEntry();
    // The videos join any briefing already in the mission data, because the world entry was
    // reopened from the map. The reference points into world, so the videos must be inserted
    // before world is stored.
    std::vector<MutableTextEntry>& children = TeskLegacyMapConverterDetail::MissionDataOf(world).Node.Children;
    children.insert(children.end(), std::make_move_iterator(videos.begin()), std::make_move_iterator(videos.end()));
    StoreRulesWorldEntry(world);
}

void TeskLegacyMapConverter::ImportSmudges(const Common::IniFile& document, std::string_view sectionName) {
    std::vector<MutableTextEntry> first;
    std::vector<MutableTextEntry> second;
    const Common::IniSection section = document.GetSection(sectionName, true);
    for (const auto& [key, value] : section) {
        // The parts are type, cell index and a last value that is copied unchanged. The section's
        // own key is not used; the new key is made of column and row.
        const std::vector<std::string_view> parts = SplitKeepingEmpty(value);
        const auto index = ParseNumber<int32_t>(PartAt(parts, 1, value), "smudge cell index");
        const std::string type = AsciiLowerCase(parts[0]);
        const auto [column, row] = SplitCellIndex(index, MapSize);
        std::string smudgeKey = fmt::format("{}{}{}", column, SmudgeSeparator, row);
        std::string smudgeValue = fmt::format("{}{}{}", type, SmudgeSeparator, PartAt(parts, 2, value));
        MutableTextEntry smudge(SharedText(std::move(smudgeKey)), SharedText(std::move(smudgeValue)), SharedText());
        // The prefix test works on the lower-cased type and decides the layer. A type with neither
        // prefix goes into no layer.
        if (type.starts_with(FirstSmudgeKind))
            first.push_back(std::move(smudge));
        else if (type.starts_with(SecondSmudgeKind))
            second.push_back(std::move(smudge));
    }
    MutableTextEntry world = OpenRulesWorldEntry();
    const auto addLayer = [&world](std::string_view layer, std::vector<MutableTextEntry> smudges) {
        // An empty layer is left out, so a map without smudges gets no empty layer node.
        if (smudges.empty()) return;
        std::vector<MutableTextEntry> inner;
        inner.emplace_back(SharedText(InitialSmudges), SharedText(std::string()), std::move(smudges));
        world.Node.Children.emplace_back(SharedText(layer), SharedText(std::string()), std::move(inner));
    };
    addLayer(FirstSmudgeLayer, std::move(first));
    addLayer(SecondSmudgeLayer, std::move(second));
    // The entry may hold children from the briefing or videos even when no smudge was found;
    // storing it then writes the same content back.
    if (!world.Node.Children.empty()) StoreRulesWorldEntry(world);
}

// Entity definitions.

PackedCell TeskLegacyMapConverter::CellFromLegacyIndex(std::string_view, int32_t legacyIndex) {
    // This mapping does not depend on the type that CellOnMap passes along.
    const auto [column, row] = SplitCellIndex(legacyIndex, MapSize);
    return PackedCell(column, row, 0);
}

// The key is built from the waypoint's own number and not from NextEntityKey, so the number
// survives in the saved map.
MutableTextEntry TeskLegacyMapConverter::SaveWaypoint(int32_t number, const EntityInitValues& definition) {
    return MutableTextEntry(SharedText(fmt::format("{}{}", WaypointType, number)),
                            MutableTextNode::FromNode(definition.Save()), SharedText());
}

void TeskLegacyMapConverter::ImportActorSections(const Common::IniFile& document) {
    GridMap& map = CurrentMap();
    // The section order fixes the order in which owners enter ParticipantNames and entities enter
    // the map. Each section is appended before the next is read, so the next one's keys are worked
    // out against a map that already holds it.
    for (std::string_view section : {FirstActorSection, SecondActorSection, SubCellActorSection})
        ImportActorSection(document, section, ParticipantNames, map);
}

void TeskLegacyMapConverter::ImportActorSection(const Common::IniFile& document, std::string_view sectionName,
                                                std::vector<std::string>& names, GridMap& map) {
    const Common::IniSection section = document.GetSection(sectionName, true);
    const bool subCellSection = sectionName == SubCellActorSection;
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        // The handler sits inside the loop, so a line that throws is reported and skipped while
        // the rest of the section is still imported.
        try {
            const std::vector<std::string_view> parts = SplitKeepingEmpty(value);
            // Parts 0 to 3 are owner, type, health and cell index. Part 4 is the facing, except in
            // the sub-cell section, where it is the sub-cell and the facing is part 6.
            std::string owner(parts[0]);
            if (owner.empty()) owner = std::string(DefaultOwner);
            // The owner is recorded before the rest of the line is parsed, so it becomes a
            // participant even if this entity is skipped further down.
            TeskLegacyMapConverterDetail::AddDistinct(names, owner);
            const auto cellIndex = ParseNumber<int32_t>(PartAt(parts, 3, value), "cell index");
            const auto health = ParseNumber<int32_t>(PartAt(parts, 2, value), "health");
            // In 64 bits: the product of a large value must not wrap.
            const int64_t percent = int64_t{health} * 100 / 256;
            const auto facing = ParseNumber<int32_t>(PartAt(parts, subCellSection ? 6 : 4, value), "facing");
            const std::string type = AsciiLowerCase(PartAt(parts, 1, value));
            EntityInitValues definition(type);
            const PackedCell cell = CellOnMap(type, cellIndex, "actor");
            definition.Add(std::make_shared<Common::LocationInit>(cell));
            definition.Add(std::make_shared<OwnerInit>(owner));
            // Legacy health counts 256 as full, and the division drops the fraction: 256 gives 100
            // and is left out, 128 gives 50, and 255 gives 25500 / 256 = 99, which is stored.
            if (percent != 100)
                definition.Add(std::make_shared<Common::HealthInit>(static_cast<int32_t>(percent), false));
            if (facing != 0) {
                // Legacy facings have 256 steps to the turn and run the opposite way to the
                // 1024-step angle: 64 gives 768 and 192 gives 256. The remainder brings facing
                // 256, a full turn, back to 0. The product is taken in 64 bits so a large value
                // cannot wrap.
                const int64_t angle = 1024 - int64_t{4} * facing;
                definition.Add(std::make_shared<Common::FacingInit>(TurnAngle(static_cast<int32_t>(angle % 1024))));
            }
            if (subCellSection) {
                const auto legacy = ParseNumber<uint8_t>(PartAt(parts, 4, value), "sub-cell");
                // The slot numbers skip 3: legacy 1, 2, 3 and 4 become 1, 2, 4 and 5. Other values
                // give 0, and then no slot is stored.
                const uint8_t subCell = legacy == 1 ? 1 : legacy == 2 ? 2 : legacy == 3 ? 4 : legacy == 4 ? 5 : 0;
                if (subCell != 0) definition.Add(std::make_shared<Common::SlotInit>(subCell));
            }
            // The type is looked up after the fields are parsed, so a malformed line of an unknown
            // type is reported as a bad line and not as an unknown type.
            if (!Common::MapImportSupport::DefinesEntityType(map, type)) {
                WriteLine(fmt::format("{}{}{}", UnknownTypePrefix, type, SkippedClosing));
                continue;
            }
            // Skipped lines do not count here, because entries grows just when an entity is kept.
            entries.push_back(TeskLegacyMapConverterDetail::DefinitionEntry(
                Common::MapImportSupport::NextEntityKey(map, entries.size(), EntityKeyPrefix), definition));
        } catch (const std::exception&) {
            WriteLine(fmt::format("{}{}={}{}", BadLinePrefix, key, value, SkippedClosing));
        }
    }
    Common::MapImportSupport::AppendEntities(map, std::move(entries));
}

// In this section the key is the cell index and the value names the object. Unlike in the actor
// sections, an exception is not caught per line, so one bad entry ends the whole run.
void TeskLegacyMapConverter::ImportTerrainObjects(const Common::IniFile& document) {
    GridMap& map = CurrentMap();
    const Common::IniSection section = document.GetSection(TerrainObjectSection, true);
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        const auto cellIndex = ParseNumber<int32_t>(key, "terrain object cell index");
        const std::string type = TerrainObjectType(value);
        const PackedCell cell = CellOnMap(type, cellIndex, "terrain object");
        EntityInitValues definition(type);
        definition.Add(std::make_shared<Common::LocationInit>(cell));
        // The neutral owner is set without being added to ParticipantNames, so terrain objects
        // alone do not stop Convert from building participants out of the spawn count.
        definition.Add(std::make_shared<OwnerInit>(std::string(NeutralOwner)));
        entries.push_back(TeskLegacyMapConverterDetail::DefinitionEntry(NextEntityKey(entries.size()), definition));
    }
    Common::MapImportSupport::AppendEntities(map, std::move(entries));
}

// Checks a cell twice: the raw index must lie in the legacy grid, and the mapped cell must lie on
// the map. For a MapSize of 64 the valid indices are 0 to 4095.
PackedCell TeskLegacyMapConverter::CellOnMap(std::string_view type, int32_t legacyIndex, std::string_view what) {
    const GridMap& map = CurrentMap();
    const int64_t cells = int64_t{MapSize} * MapSize;
    // The error is built in a lambda so that both checks share one message and it is formatted
    // only on failure.
    const auto fail = [&] {
        return InvalidDataError(fmt::format("The {} at cell index {} lies outside the map.", what, legacyIndex));
    };
    if (legacyIndex < 0 || legacyIndex >= cells) throw fail();
    const PackedCell cell = CellFromLegacyIndex(type, legacyIndex);
    if (!map.Tiles().Contains(cell)) throw fail();
    return cell;
}

TeskLegacyMapConverter::WaypointEntry TeskLegacyMapConverter::ParseWaypointEntry(std::string_view key,
                                                                                 std::string_view value) const {
    WaypointEntry entry;
    entry.Number = ParseNumber<int32_t>(key, "waypoint number");
    const auto index = ParseNumber<int32_t>(value, "waypoint cell index");
    std::tie(entry.Column, entry.Row) = SplitCellIndex(index, MapSize);
    return entry;
}

void TeskLegacyMapConverter::ImportWaypoints(const Common::IniSection& waypointSection) {
    GridMap& map = CurrentMap();
    std::vector<WaypointEntry> waypoints;
    for (const auto& [key, value] : waypointSection) {
        // Zero and negative indices are passed over before the key is parsed, so cell 0, the top
        // left corner, cannot hold a waypoint.
        if (ParseNumber<int32_t>(value, "waypoint cell index") <= 0) continue;
        const WaypointEntry entry = ParseWaypointEntry(key, value);
        // A waypoint off the map ends the run instead of being skipped.
        if (entry.Column < 0 || entry.Row < 0 || entry.Column >= map.Width() || entry.Row >= map.Height())
            throw InvalidDataError(fmt::format("The waypoint {} at cell index {} lies outside the map.", entry.Number,
                                               std::string(Common::MapImportSupport::TrimSpaces(value))));
        waypoints.push_back(entry);
    }
    // Sorts by column, then row, so (2,9) comes before (5,1). Waypoints on the same cell keep
    // their file order. The order matters because spawn points take their entity keys from their
    // position in the list.
    std::stable_sort(waypoints.begin(), waypoints.end(), [](const WaypointEntry& a, const WaypointEntry& b) {
        return std::pair(a.Column, a.Row) < std::pair(b.Column, b.Row);
    });
    std::vector<TextEntry> entries;
    for (const WaypointEntry& waypoint : waypoints) {
        // Low-numbered waypoints become spawn points on multiplayer maps; on a single-player map
        // they stay plain waypoints.
        const bool spawn = !SinglePlayer && waypoint.Number < SpawnWaypointLimit;
        EntityInitValues definition(std::string(spawn ? SpawnPointType : WaypointType));
        definition.Add(std::make_shared<Common::LocationInit>(PackedCell(waypoint.Column, waypoint.Row, 0)));
        definition.Add(std::make_shared<OwnerInit>(std::string(NeutralOwner)));
        if (spawn) {
            entries.push_back(TeskLegacyMapConverterDetail::DefinitionEntry(NextEntityKey(entries.size()), definition));
            // Convert reads this count when it builds the participants, so the waypoints have to
            // be imported first.
            ++SpawnCount;
        } else {
            entries.push_back(SaveWaypoint(waypoint.Number, definition).ToEntry());
        }
    }
    Common::MapImportSupport::AppendEntities(map, std::move(entries));
}

// Participants.

const OrderedMap<std::string, ArgbColor>& TeskLegacyMapConverter::LegacyParticipantColours() {
    // The table is built once, on the first call. Colour i belongs to ColourNames[i], so the names
    // and values must keep the same order and length.
    static const OrderedMap<std::string, ArgbColor> colours = [] {
        static constexpr uint32_t values[10] = {0xFFF6D679, 0xFFE2E6F6, 0xFFFF1400, 0xFFEEEEEE, 0xFFFFE695,
                                                0xFF5DC2A5, 0xFFD2997D, 0xFFA0F08C, 0xFFFFFFFF, 0xFF505050};
        OrderedMap<std::string, ArgbColor> table;
        for (std::size_t i = 0; i < std::size(values); ++i)
            table.Add(std::string(ColourNames[i]), ArgbColor::FromArgb(values[i]));
        return table;
    }();
    return colours;
}

// Builds the whole record first and puts it into the set at the end, so an unknown colour throws
// while participants is still unchanged.
void TeskLegacyMapConverter::AddMapParticipant(const std::string& owner, std::string_view faction,
                                               std::string_view colourName, const Common::IniFile& document,
                                               std::span<const std::string> knownNames,
                                               MapPlayerSet& participants) const {
    using TeskLegacyMapConverterDetail::Contains;
    PlayerReference record;
    record.Name = owner;
    const bool neutral = owner == NeutralOwner;
    // The neutral owner is the one that owns the world and takes no part in combat.
    record.OwnsWorld = neutral;
    record.NonCombatant = neutral;
    record.Faction = std::string(faction);
    const ArgbColor* colour = LegacyParticipantColours().Find(std::string(colourName));
    if (colour == nullptr)
        throw KeyNotFoundError(fmt::format("No legacy participant colour is named '{}'.", colourName));
    record.Colour = *colour;

    const std::string neutralNames[] = {std::string(NeutralOwner)};
    const Common::IniSection section = document.GetSection(owner, true);
    for (const auto& [key, value] : section) {
        if (key != AllianceKey) {
            // fmt::runtime turns off the compile-time check of the format, so a placeholder in
            // UnknownOwnerKeyFormat that does not match key, value and owner shows up as an
            // exception when the line is written.
            WriteLine(fmt::format(fmt::runtime(UnknownOwnerKeyFormat), key, value, owner));
            continue;
        }
        // If the map knows A, B, C and the neutral party, and the line lists A, B and X, the
        // allies are A and B and the enemy is C. X is unknown and is dropped.
        std::vector<std::string> listed;
        for (std::string_view name : SplitKeepingEmpty(value)) TeskLegacyMapConverterDetail::AddDistinct(listed, name);
        // Allies: the listed names the map knows; enemies: the known names
        // not listed. Both in the order of their source, the neutral party
        // in neither.
        std::vector<std::string> allies;
        for (const std::string& name : listed)
            if (Contains(knownNames, name) && !Contains(neutralNames, name)) allies.push_back(name);
        std::vector<std::string> enemies;
        for (const std::string& name : knownNames)
            if (!Contains(listed, name) && !Contains(neutralNames, name))
                TeskLegacyMapConverterDetail::AddDistinct(enemies, name);
        // The lists are assigned, not merged, so a later alliance line replaces an earlier one.
        // Without such a line the record keeps its default lists.
        record.Allies = std::move(allies);
        record.Enemies = std::move(enemies);
    }
    // The set may already hold this owner from its construction out of the map rules. That record
    // is overwritten in place, which keeps its position and avoids a second one of the same name.
    if (PlayerReference* existing = participants.Find(owner))
        *existing = std::move(record);
    else
        participants.Add(std::move(record));
}

} // namespace Veltor::Tesk
