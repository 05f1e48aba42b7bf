#pragma once

// A template of a terrain tile set: a rectangle of tiles, or with
// PickAnyTile a set of interchangeable tiles of which a map cell may show
// any. Read from one node of the file's TileTemplates section: its settings,
// and its TileEntries child whose entries are keyed by tile number.
// Immutable once read.

#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Terrain/TileInfo.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class TerrainTileSet;

class TileTemplate : public Object {
public:
    static constexpr const char* EntriesKey = "TileEntries";
    // Far more tiles than a map cell can name (it names its tile in one
    // byte): a sized template of more is a mistake, refused when its tile
    // set loads rather than allocated.
    static constexpr int32_t MaximumTileCount = 65536;

    // Read through the template's own tile records (LoadTileInfo).
    // ContentError for a template without tile entries, a tile key that is
    // no decimal number, a number outside the template (naming the last
    // valid number and the size), a pick-any template whose tiles are not
    // numbered 0, 1, 2 ... in order, a negative size, or a size of more
    // than MaximumTileCount tiles; OverflowError for a size of more than
    // int32 tiles; the loader's and the tile set's errors pass out.
    static std::shared_ptr<TileTemplate> Create(const TerrainTileSet& tileSet, const TextNode& node);

    uint16_t TemplateId = 0;
    Int2Size TemplateSize;
    bool PickAnyTile = false;
    // The map editor's palette groups templates by these.
    std::vector<std::string> Categories;

    // Null entries are tiles the file leaves out.
    std::span<const std::shared_ptr<const TileInfo>> Tiles() const noexcept { return tiles_; }
    int32_t TileCount() const noexcept { return static_cast<int32_t>(tiles_.size()); }
    bool HasTile(int32_t index) const noexcept { return index >= 0 && index < TileCount(); }
    // Null for a tile left out; IndexOutOfRangeError outside the template.
    const TileInfo* TileAt(int32_t index) const;

    // A new tile record read from a tile entry: its settings, the terrain
    // type its value text names, and that type's colour for a colour of 0.
    virtual std::shared_ptr<TileInfo> LoadTileInfo(const TerrainTileSet& tileSet, const TextNode& node) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    TileTemplate() = default;
    // Reads the fields, then the tiles through LoadTileInfo: a separate
    // step, so that a derived template's own records are made.
    void Load(const TerrainTileSet& tileSet, const TextNode& node);
    // Fills a record made by LoadTileInfo.
    static void ReadTileInfo(const TerrainTileSet& tileSet, const TextNode& node, TileInfo& info);

private:
    std::vector<std::shared_ptr<const TileInfo>> tiles_;
};

} // namespace Veltor::Common
