/*
 * Supplies the steps in which this legacy format differs from the shared legacy map converter:
 * names, cell shifts, waypoint keys, participants and the source of tiles and overlays.
 * ImportTileData drives the file's own readers, first the binary tiles and then the overlay
 * section. Both write straight into the current map, which must therefore exist before that call.
 * Overlay names are looked up in two fixed tables, one for resources and one for entities.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/TileFileMapConverter.h"

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Veltor::Tesk {

TileFileMapConverter::TileFileMapConverter() : TeskLegacyMapConverter(Size) {}

// The name counts from 1 and the density from 0: "ore01" is density 0 and "ore12" density 11. The
// table is built on the first call and shared afterwards.
const std::map<std::string, CellResource, std::less<>>& TileFileMapConverter::TileFileOverlayResources() {
    static const std::map<std::string, CellResource, std::less<>> resources = [] {
        std::map<std::string, CellResource, std::less<>> table;
        for (uint8_t density = 0; density < 12; ++density)
            table.emplace(fmt::format("ore{:02}", density + 1), CellResource(1, density));
        return table;
    }();
    return resources;
}

// Selects 14 overlay names by their position in OverlayNames, so reordering that list changes
// which overlays become entities. ReadOverlaySection compares them with lower-cased text, so a
// name with capitals here would not match.
const std::array<std::string, 14>& TileFileMapConverter::TileFileOverlayEntities() {
    static const std::array<std::string, 14> entities = [] {
        static constexpr std::size_t numbers[14] = {0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 18, 19, 21, 22};
        std::array<std::string, 14> table;
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = std::string(OverlayNames[numbers[i]]);
        return table;
    }();
    return entities;
}

// Only the first piece of the value counts, in lower case, so the rename sources must be lower
// case too. A first piece "Legacy-Mine-A" gives "mine-a"; a name without a rename is returned as
// it is.
std::string TileFileMapConverter::TerrainObjectType(std::string_view legacyValue) {
    const std::string type = AsciiLowerCase(Common::MapImportSupport::SplitKeepingEmpty(legacyValue)[0]);
    for (std::size_t i = 0; i < std::size(RenameSources); ++i)
        if (type == RenameSources[i]) return std::string(RenameTargets[i]);
    return type;
}

// The match is exact, and the list holds the mines under their names before TerrainObjectType
// renames them: "legacy-mine-a" moves down a row, "mine-a" does not.
PackedCell TileFileMapConverter::CellFromLegacyIndex(std::string_view type, int32_t legacyIndex) {
    const PackedCell cell = TeskLegacyMapConverter::CellFromLegacyIndex(type, legacyIndex);
    const bool lower =
        std::find(std::begin(LowerPlacedTypes), std::end(LowerPlacedTypes), type) != std::end(LowerPlacedTypes);
    return lower ? cell + CellOffset(0, 1) : cell;
}

MutableTextEntry TileFileMapConverter::SaveWaypoint(int32_t number, const EntityInitValues& definition) {
    if (number < 25 || number > 27) return TeskLegacyMapConverter::SaveWaypoint(number, definition);
    // The keys are not in waypoint order: 26 takes the first, 25 the second and 27 the third, so
    // 25 is saved as "waypoint-reinforce".
    const std::string_view key = number == 26   ? SpecialWaypointKeys[0]
                                 : number == 25 ? SpecialWaypointKeys[1]
                                                : SpecialWaypointKeys[2];
    return MutableTextEntry(SharedText(key), MutableTextNode::FromNode(definition.Save()), SharedText());
}

// Owner names are compared with their case, so "raiders" would count as another owner and get the
// first faction with the last colour used here.
void TileFileMapConverter::ImportParticipant(const Common::IniFile& document, const std::string& owner) {
    const bool second = owner == SecondOwner;
    const std::string_view colour = owner == FirstOwner ? ColourNames[0] : second ? ColourNames[2] : ColourNames[3];
    AddMapParticipant(owner, second ? SecondFaction : FirstFaction, colour, document, ParticipantNames,
                      MapParticipants);
}

void TileFileMapConverter::ImportTileData(const Common::IniFile& document, const std::string& mapFileName) {
    // Checked before the subtraction below, which would wrap round for a shorter name. The last
    // four characters are cut whatever they are: "map01.ini" leads to "map01.tiles".
    if (mapFileName.size() < 4)
        throw ArgumentError(fmt::format("The map file name '{}' is too short.", mapFileName), "mapFileName");
    const std::string tileFileName = mapFileName.substr(0, mapFileName.size() - 4) + std::string(TileFileSuffix);
    {
        // The block ends the stream's life before the overlays are read.
        FileStream stream(std::filesystem::path(tileFileName), FileOpenMode::Read);
        ReadTileFile(stream);
    }
    ReadOverlaySection(document);
}

// A version of 2 or more only prints a warning; the conversion goes on.
void TileFileMapConverter::CheckFormatVersion(int32_t formatVersion) {
    if (formatVersion >= 2) WriteLine(fmt::format("{}{}{}", VersionWarning, formatVersion, VersionWarningClosing));
}

void TileFileMapConverter::ReadTileFile(Stream& stream) {
    GridMap& map = CurrentMap();
    // Two bytes a cell make 8192 bytes for a 64 x 64 map. They are read in full before the first
    // tile is set, so a short file changes no tile.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(2) * MapSize * MapSize);
    FillExactly(stream, bytes);
    // The offset of a cell is 2 * (y * MapSize + x): with 64 columns, cell (3, 1) uses bytes 134
    // and 135.
    std::size_t i = 0;
    for (int32_t y = 0; y < MapSize; ++y)
        for (int32_t x = 0; x < MapSize; ++x, i += 2)
            map.Tiles().Set(MapCoord(x, y), TerrainTileRef(bytes[i], bytes[i + 1]));
}

// Resources are set entry by entry, but entities are gathered and appended after the loop. An
// entry that throws therefore leaves the earlier resources in the map and adds no entities.
void TileFileMapConverter::ReadOverlaySection(const Common::IniFile& document) {
    GridMap& map = CurrentMap();
    const Common::IniSection section = document.GetSection(OverlaySection, true);
    const std::map<std::string, CellResource, std::less<>>& resources = TileFileOverlayResources();
    const std::array<std::string, 14>& entities = TileFileOverlayEntities();
    std::vector<TextEntry> entries;
    for (const auto& [key, value] : section) {
        const auto index = Common::MapImportSupport::ParseNumber<int32_t>(key, "overlay cell index");
        const auto [column, row] = SplitCellIndex(index, MapSize);
        // Checked before packing: packed cells wrap.
        if (index < 0 || column >= map.Width() || row >= map.Height())
            throw InvalidDataError(fmt::format("The overlay at cell index {} lies outside the map.", index));
        const PackedCell cell(column, row, 0);
        const std::string name = AsciiLowerCase(value);
        const auto resource = resources.find(name);
        // An overlay that is not a resource clears the cell's resource, even when its name is in
        // neither table.
        map.Resources().Set(cell, resource != resources.end() ? resource->second : CellResource(0, 0));
        if (std::find(entities.begin(), entities.end(), name) == entities.end()) continue;
        EntityInitValues definition(name);
        definition.Add(std::make_shared<Common::LocationInit>(cell));
        definition.Add(std::make_shared<OwnerInit>(std::string(NeutralOwner)));
        // The key comes from the number of entities gathered so far, so skipped overlays use up no
        // number.
        entries.emplace_back(SharedText(NextEntityKey(entries.size())), definition.Save(), SharedText());
    }
    Common::MapImportSupport::AppendEntities(map, std::move(entries));
}

} // namespace Veltor::Tesk
