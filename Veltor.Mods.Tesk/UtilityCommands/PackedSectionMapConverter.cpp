/*
 * Converts a map whose tiles and overlays sit in numbered INI values, supplying the steps that
 * differ from the shared legacy converter it derives from. ImportTileData drives the packed data:
 * ReadPackedSection joins and base64-decodes the values, UnpackBlocks expands them, and the two
 * readers write the resulting bytes into the current map. The overlay reader turns a byte into a
 * name and uses that name to find a resource, an entity or neither. The other overrides adjust
 * names, cells, waypoints, participants and actor sections, and fall back on the base class where
 * the usual handling applies.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/PackedSectionMapConverter.h"

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTileRef.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Crypto/Base64.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Common/Migration/IniFile.h"
#include "Veltor.Mods.Common/Migration/IniSection.h"
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapImportSupport.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Tesk {

PackedSectionMapConverter::PackedSectionMapConverter() : TeskLegacyMapConverter(Size) {}

// Indexed directly by the overlay byte. The last slot, 24, repeats the name of slot 0, so both
// bytes lead to the same result. The table is built on first use, and the returned reference stays
// valid for later calls.
const std::array<std::string, 25>& PackedSectionMapConverter::PackedOverlayNames() {
    static const std::array<std::string, 25> names = [] {
        std::array<std::string, 25> table;
        for (std::size_t i = 0; i < std::size(OverlayNames); ++i) table[i] = std::string(OverlayNames[i]);
        table[24] = std::string(OverlayNames[0]);
        return table;
    }();
    return names;
}

const std::map<std::string, CellResource, std::less<>>& PackedSectionMapConverter::PackedOverlayResources() {
    static const std::map<std::string, CellResource, std::less<>> resources = [] {
        std::map<std::string, CellResource, std::less<>> table;
        // Two runs of four names, one for each resource type, with the density rising along the
        // run. Density 2, for example, pairs name 7 with type 1 and name 11 with type 2.
        for (uint8_t density = 0; density < 4; ++density) {
            table.emplace(std::string(OverlayNames[5 + density]), CellResource(1, density));
            table.emplace(std::string(OverlayNames[9 + density]), CellResource(2, density));
        }
        return table;
    }();
    return resources;
}

const std::array<std::string, 15>& PackedSectionMapConverter::PackedOverlayEntities() {
    static const std::array<std::string, 15> entities = [] {
        // Positions in OverlayNames, not overlay bytes to be tested. The resource names at 5 to 12
        // are left out, and so is 20. Byte 24 still counts as an entity, because the reader
        // compares names and it shares that of 0.
        static constexpr std::size_t numbers[15] = {0, 1, 2, 3, 4, 23, 13, 14, 15, 16, 17, 18, 19, 21, 22};
        std::array<std::string, 15> table;
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = std::string(OverlayNames[numbers[i]]);
        return table;
    }();
    return entities;
}

// Lower case is also the form in which LowerPlacedTypes is written, and that list is compared
// exactly.
std::string PackedSectionMapConverter::TerrainObjectType(std::string_view legacyValue) {
    return AsciiLowerCase(legacyValue);
}

// Adds one to the row after the base class has worked out the cell: a listed type that would be at
// column 10, row 20 goes to column 10, row 21.
PackedCell PackedSectionMapConverter::CellFromLegacyIndex(std::string_view type, int32_t legacyIndex) {
    const PackedCell cell = TeskLegacyMapConverter::CellFromLegacyIndex(type, legacyIndex);
    const bool lower =
        std::find(std::begin(LowerPlacedTypes), std::end(LowerPlacedTypes), type) != std::end(LowerPlacedTypes);
    return lower ? cell + CellOffset(0, 1) : cell;
}

// Only number 98 gets the fixed key; its definition is saved unchanged. The base class names all
// other waypoints.
MutableTextEntry PackedSectionMapConverter::SaveWaypoint(int32_t number, const EntityInitValues& definition) {
    if (number != SpecialWaypoint) return TeskLegacyMapConverter::SaveWaypoint(number, definition);
    return MutableTextEntry(SharedText(SpecialWaypointKey), MutableTextNode::FromNode(definition.Save()), SharedText());
}

// The faction and colour tables run parallel to OwnerNames, so a new owner needs an entry at the
// same position in all three. "Raiders" is at position 2, giving faction 2 and colour 3.
void PackedSectionMapConverter::ImportParticipant(const Common::IniFile& document, const std::string& owner) {
    const auto* known = std::find(std::begin(OwnerNames), std::end(OwnerNames), owner);
    const bool listed = known != std::end(OwnerNames);
    const std::size_t at = listed ? static_cast<std::size_t>(known - std::begin(OwnerNames)) : 0;
    const int32_t faction = listed ? OwnerFactions[at] : 1;
    const int32_t colour = listed ? OwnerColours[at] : 4;
    // Legacy colour numbers start at 1, hence the subtraction: colour 3 reads ColourNames[2]. A 0
    // in the colour table would index before the array.
    AddMapParticipant(owner, faction == 1 ? FirstFaction : SecondFaction, ColourNames[colour - 1], document,
                      ParticipantNames, MapParticipants);
}

// The extra section is read last, into the same participant list and map as those the base class
// handles.
void PackedSectionMapConverter::ImportActorSections(const Common::IniFile& document) {
    TeskLegacyMapConverter::ImportActorSections(document);
    ImportActorSection(document, ExtraActorSection, ParticipantNames, CurrentMap());
}

// The file name goes unused because the tile data is inside the INI itself. Each temporary stream
// lives until its reader returns.
void PackedSectionMapConverter::ImportTileData(const Common::IniFile& document, const std::string&) {
    ReadPackedTiles(*ReadPackedSection(document.GetSection(MapPackSection)));
    ReadPackedOverlays(*ReadPackedSection(document.GetSection(OverlayPackSection)));
}

// Only warns; the conversion continues whatever the version.
void PackedSectionMapConverter::CheckFormatVersion(int32_t formatVersion) {
    if (formatVersion <= 1) WriteLine(fmt::format("{}{}{}", VersionWarning, formatVersion, VersionWarningClosing));
}

// Stops at the first gap in the numbering: with keys 1, 2 and 4, the value of 4 is not read. The
// values are joined before decoding because a base64 group may run over from one value to the
// next.
std::unique_ptr<MemoryStream> PackedSectionMapConverter::ReadPackedSection(const Common::IniSection& section) {
    std::string text;
    for (int32_t key = 1; section.Contains(fmt::format("{}", key)); ++key)
        text += Common::MapImportSupport::TrimSpaces(section.GetValue(fmt::format("{}", key), ""));
    return std::make_unique<MemoryStream>(UnpackBlocks(Base64Decode(text)), false);
}

std::vector<uint8_t> PackedSectionMapConverter::UnpackBlocks(std::span<const uint8_t> packed) {
    std::vector<uint8_t> blocks;
    std::size_t at = 0;
    // The data ends only at a block boundary: a header or block cut short
    // is damage, not an end.
    while (at < packed.size()) {
        if (packed.size() - at < 4)
            throw InvalidDataError(fmt::format("The block header at byte {} is cut short.", at));
        const uint32_t header = static_cast<uint32_t>(packed[at]) | (static_cast<uint32_t>(packed[at + 1]) << 8) |
                                (static_cast<uint32_t>(packed[at + 2]) << 16) |
                                (static_cast<uint32_t>(packed[at + 3]) << 24);
        if ((header & 0x80000000u) != 0)
            throw InvalidDataError(fmt::format("The block header at byte {} gives a negative length.", at));
        // Clears the flag bit. The header bytes 00 10 00 20 read as 0x20001000 and give a length
        // of 0x1000, or 4096.
        const std::size_t length = header & BlockLengthMask;
        at += 4;
        // Bounded by what is left before anything is allocated for it.
        if (packed.size() - at < length)
            throw InvalidDataError(
                fmt::format("The block at byte {} of {} bytes reaches beyond the pack.", at - 4, length));
        // The block is added zero-filled, so a header with length 0 still yields a full block of
        // zeros and later blocks keep their offsets. The span for the decoder is taken after the
        // resize, which may move the storage.
        const std::size_t start = blocks.size();
        blocks.resize(start + BlockSize);
        if (length > 0)
            Common::DecodeCommandLz(packed.subspan(at, length), std::span<uint8_t>(blocks).subspan(start, BlockSize), 0,
                                    false);
        at += length;
    }
    return blocks;
}

void PackedSectionMapConverter::ReadPackedTiles(Stream& stream) {
    GridMap& map = CurrentMap();
    // All ids come before the first tile index in the stream, so they have to be held until the
    // second pass. For 128 x 128 cells that is 32768 bytes of ids and 16384 of indices, or six
    // blocks.
    std::vector<uint16_t> templates(static_cast<std::size_t>(MapSize) * MapSize);
    for (uint16_t& id : templates) {
        id = ReadUInt16(stream);
        if (id == 0) id = EmptyTemplate;
    }
    // Follows the row-by-row order in which the ids were stored, pairing each index byte with its
    // own id.
    std::size_t i = 0;
    for (int32_t y = 0; y < MapSize; ++y)
        for (int32_t x = 0; x < MapSize; ++x, ++i)
            map.Tiles().Set(MapCoord(x, y), TerrainTileRef(templates[i], ReadUInt8(stream)));
}

void PackedSectionMapConverter::ReadPackedOverlays(Stream& stream) {
    GridMap& map = CurrentMap();
    const std::array<std::string, 25>& names = PackedOverlayNames();
    const std::map<std::string, CellResource, std::less<>>& resources = PackedOverlayResources();
    const std::array<std::string, 15>& entities = PackedOverlayEntities();
    std::vector<TextEntry> entries;
    for (int32_t y = 0; y < MapSize; ++y)
        for (int32_t x = 0; x < MapSize; ++x) {
            const MapCoord coord(x, y);
            const uint8_t overlay = ReadUInt8(stream);
            // Tested before the range check, since 255 is also beyond the name table. Bytes 25 to
            // 254 are the ones that throw.
            if (overlay == NoOverlay) {
                map.Resources().Set(coord, CellResource(0, 0));
                continue;
            }
            if (overlay >= names.size())
                throw IndexOutOfRangeError(fmt::format("The overlay {} at {} has no name.", overlay, coord.ToString()));
            const std::string& name = names[overlay];
            const auto resource = resources.find(name);
            // Written for every cell, so a cell whose overlay is not a resource loses any resource
            // it held.
            map.Resources().Set(coord, resource != resources.end() ? resource->second : CellResource(0, 0));
            if (std::find(entities.begin(), entities.end(), name) == entities.end()) continue;
            EntityInitValues definition(name);
            definition.Add(std::make_shared<Common::LocationInit>(coord.ToCell(map.GridTypeValue())));
            definition.Add(std::make_shared<OwnerInit>(std::string(NeutralOwner)));
            // The key is derived from the number of entries gathered so far, so the entry has to
            // be added in the same step.
            entries.emplace_back(SharedText(NextEntityKey(entries.size())), definition.Save(), SharedText());
        }
    // Entities reach the map only once the whole grid is read. An error part-way leaves the
    // resources set so far but adds no entities.
    Common::MapImportSupport::AppendEntities(map, std::move(entries));
}

} // namespace Veltor::Tesk
