/*
 * Reads a template in two stages: its own fields first, then its tile entries, with the rules for
 * numbering them chosen by PickAnyTile. Create makes the object and calls Load, which passes each
 * entry to the virtual LoadTileInfo, and that fills the record through ReadTileInfo. The tile set
 * is asked for terrain types during the read, so it must already know them when templates are
 * created.
 */
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include <fmt/format.h>

#include <charconv>

namespace Veltor::Common {

namespace {

// The whole key has to be a number: "12" passes, while "12a", "+3", an empty key and a value too
// large for int32 fail. "-1" does parse, and is refused by the range or order check in Load.
bool ParseTileNumber(std::string_view key, int32_t& number) {
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    return !key.empty() && error == std::errc() && end == key.data() + key.size();
}

} // namespace

const TypeInfo& TileTemplate::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TileTemplate>("TileTemplate")
                                      .Field("TemplateId", &TileTemplate::TemplateId, FieldOptions::RequiredField())
                                      .Field("TemplateSize", &TileTemplate::TemplateSize)
                                      .Field("PickAnyTile", &TileTemplate::PickAnyTile)
                                      .Field("Categories", &TileTemplate::Categories);
    return info;
}

std::shared_ptr<TileTemplate> TileTemplate::Create(const TerrainTileSet& tileSet, const TextNode& node) {
    // The constructor is protected, so std::make_shared cannot reach it. The pointer owns the
    // object before Load runs, so a throwing Load does not leak it.
    std::shared_ptr<TileTemplate> created(new TileTemplate());
    created->Load(tileSet, node);
    return created;
}

const TileInfo* TileTemplate::TileAt(int32_t index) const {
    if (!HasTile(index))
        throw IndexOutOfRangeError(
            fmt::format("Template {} has no tile {}: it has {} tiles.", TemplateId, index, TileCount()));
    return tiles_[static_cast<std::size_t>(index)].get();
}

void TileTemplate::Load(const TerrainTileSet& tileSet, const TextNode& node) {
    // Comes first because PickAnyTile and TemplateSize decide how the entries are read, and the
    // error messages below name TemplateId.
    TypedObjectLoader::LoadFieldsFromTextNode(*this, node);
    const TextEntry* entries = node.EntryWithKey(EntriesKey);
    if (entries == nullptr)
        throw ContentError(
            fmt::format("Template {} of tile set '{}' has no {}.", TemplateId, tileSet.Id(), EntriesKey));

    auto number = [&](const TextEntry& entry) {
        int32_t n = 0;
        if (!ParseTileNumber(entry.Key().View(), n))
            throw ContentError(fmt::format("Tile set '{}', template {}: tile key '{}' is not a number.", tileSet.Id(),
                                           TemplateId, entry.Key().View()));
        return n;
    };

    if (!PickAnyTile) {
        const Int2Size size = TemplateSize;
        // Tested before the product, as -2 x -3 would otherwise pass for a template of 6 tiles.
        if (size.Width < 0 || size.Height < 0)
            throw ContentError(fmt::format("Tile set '{}', template {}: the size {} is negative.", tileSet.Id(),
                                           TemplateId, size.ToString()));
        // The checked product raises an error where a plain one would overflow: 65536 x 65536 does
        // not fit an int32.
        const int32_t count = CheckedMultiply(size.Width, size.Height);
        if (count > MaximumTileCount)
            throw ContentError(
                fmt::format("Tile set '{}', template {}: the {} x {} template has {} tiles; a template has at most {}.",
                            tileSet.Id(), TemplateId, size.Width, size.Height, count, MaximumTileCount));
        // Slots start as null and stay so for tiles the file leaves out: a 3 x 2 template that
        // lists only 0 and 4 has six slots, four of them null. Entries may come in any order.
        std::vector<std::shared_ptr<const TileInfo>> tiles(static_cast<std::size_t>(count));
        for (const TextEntry& entry : entries->Node().Children()) {
            if (!entry.Key()) continue; // blank lines the parser kept
            const int32_t n = number(entry);
            if (n < 0 || n >= count)
                throw ContentError(fmt::format(
                    "Tile set '{}', template {}: tile {} lies outside tiles 0 to {} of the {} x {} template.",
                    tileSet.Id(), TemplateId, n, count - 1, size.Width, size.Height));
            tiles[static_cast<std::size_t>(n)] = LoadTileInfo(tileSet, entry.Node());
        }
        // Assigned only when every entry has been read, so an error on the way leaves tiles_ as it
        // was.
        tiles_ = std::move(tiles);
        return;
    }

    std::vector<std::shared_ptr<const TileInfo>> tiles;
    for (const TextEntry& entry : entries->Node().Children()) {
        if (!entry.Key()) continue;
        const int32_t n = number(entry);
        const auto expected = static_cast<int32_t>(tiles.size());
        // The next key must equal the number of tiles read so far, which rules out gaps and
        // duplicates: keys 0, 1, 3 fail at 3, where 2 was expected. TemplateSize plays no part
        // here, and no tile is null.
        if (n != expected)
            throw ContentError(fmt::format("Tile set '{}', template {}: tile {} was expected next, not {}.",
                                           tileSet.Id(), TemplateId, expected, n));
        tiles.push_back(LoadTileInfo(tileSet, entry.Node()));
    }
    tiles_ = std::move(tiles);
}

std::shared_ptr<TileInfo> TileTemplate::LoadTileInfo(const TerrainTileSet& tileSet, const TextNode& node) const {
    auto info = std::make_shared<TileInfo>();
    ReadTileInfo(tileSet, node, *info);
    return info;
}

void TileTemplate::ReadTileInfo(const TerrainTileSet& tileSet, const TextNode& node, TileInfo& info) {
    TypedObjectLoader::LoadFieldsFromTextNode(info, node);
    // The index has to be known before the colours, because the fallback colour is that of the
    // terrain type it points to.
    info.TerrainIndex = tileSet.TerrainIndexOfType(node.Value().View());
    const ArgbColor colour = tileSet.TerrainTypeAt(info.TerrainIndex).Color;
    // Each colour falls back on its own. The test covers alpha too, so opaque black (0xFF000000)
    // is kept as a colour of its own.
    if (info.LowColor.Argb == 0) info.LowColor = colour;
    if (info.HighColor.Argb == 0) info.HighColor = colour;
}

} // namespace Veltor::Common
