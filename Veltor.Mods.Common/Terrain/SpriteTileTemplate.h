#pragma once

// A tile template drawn with sprites: one image per variant (and, for
// depth, one depth image per variant), with frame numbers that map frames to
// tiles. Its tiles are SpriteTileInfo records.

#include "Veltor.Mods.Common/Terrain/TileTemplate.h"

#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class SpriteTileTemplate final : public TileTemplate {
public:
    // As TileTemplate::Create.
    static std::shared_ptr<SpriteTileTemplate> Create(const TerrainTileSet& tileSet, const TextNode& node);

    std::vector<std::string> Images;
    std::optional<std::vector<std::string>> DepthImages;
    // Frame i draws tile i when absent.
    std::optional<std::vector<int32_t>> Frames;
    // The palette the tiles are drawn with; the tile set's default when absent.
    std::optional<std::string> Palette;

    std::shared_ptr<TileInfo> LoadTileInfo(const TerrainTileSet& tileSet, const TextNode& node) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpriteTileTemplate() = default;
};

} // namespace Veltor::Common
