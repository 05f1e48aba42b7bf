#pragma once

// The world component that draws the terrain: put on the world descriptor,
// it makes the world's TerrainTileRenderer. It has no settings of its own.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Terrain/TileEntryTable.h"

#include <functional>
#include <string>

namespace Veltor {
class MapContent;
class MapTileSet;
} // namespace Veltor

namespace Veltor::Common {

class TerrainTileRendererConfig final : public ComponentConfig {
public:
    // The renderer of the entity's world, with the images of the content
    // the world's map came from. InvalidOperationError when that content
    // offers no graphics (no frame loaders); the renderer's errors pass out.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // The images of the content through a frame cache over its files and
    // frame loaders. InvalidOperationError for content without graphics.
    static TileEntryTable::FrameSource ContentFrames(const MapContent& content);

    // Loads every image of every template, telling each failure to
    // onError: an image that does not load once (and it is skipped for the
    // other tiles), a tile whose sprite is missing once per tile and image.
    // True when anything was reported. InvalidCastError for a tile set that
    // is no TerrainTileSet (or a template that is no SpriteTileTemplate).
    static bool CheckTileImages(const MapTileSet& tileSet, const TileEntryTable::FrameSource& frames,
                                const std::function<void(const std::string&)>& onError);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
