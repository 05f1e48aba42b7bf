/*
 * Makes the renderer that draws a world's terrain and checks a tile set's images ahead of use.
 * Create takes the world from the init context and hands its map's content to ContentFrames, which
 * wraps a frame cache in a function that finds frames by name. CheckTileImages works apart from
 * any world: it builds a temporary tile table over such a function, gathers the images that fail
 * while doing so, then looks up the tiles of the remaining images.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRendererConfig.h"

#include "Veltor.Game/Graphics/Sprites/FrameCache.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainTileRenderer.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"

#include <fmt/format.h>

#include <set>

namespace Veltor::Common {

std::unique_ptr<Object> TerrainTileRendererConfig::Create(EntityInitContext& context) const {
    SimulationWorld& world = context.World();
    // Checked here because the map is dereferenced for its content before the renderer's
    // constructor can run.
    if (world.Map() == nullptr) throw NullReferenceError("The terrain renderer needs a world with a map.");
    return std::make_unique<TerrainTileRenderer>(world, ContentFrames(world.Map()->Content()));
}

TileEntryTable::FrameSource TerrainTileRendererConfig::ContentFrames(const MapContent& content) {
    const GraphicsContent* graphics = content.Graphics();
    // Content that names no graphics of its own may itself be a GraphicsContent.
    if (graphics == nullptr) graphics = dynamic_cast<const GraphicsContent*>(&content);
    if (graphics == nullptr)
        throw InvalidOperationError("The terrain renderer needs content that offers graphics (frame loaders).");
    // The returned function owns the cache through the shared pointer, so its copies use one cache
    // and it lives as long as the last of them.
    auto cache = std::make_shared<FrameCache>(graphics->Files(), graphics->FrameLoaders());
    return [cache](std::string_view name) { return cache->Get(name); };
}

bool TerrainTileRendererConfig::CheckTileImages(const MapTileSet& tileSet, const TileEntryTable::FrameSource& frames,
                                                const std::function<void(const std::string&)>& onError) {
    const auto* terrain = dynamic_cast<const TerrainTileSet*>(&tileSet);
    if (terrain == nullptr)
        throw InvalidCastError(fmt::format("The tile set {} is no terrain tile set.", tileSet.Id()));
    bool failed = false;
    std::set<std::string> failedImages;
    // failedImages must be complete before the loop below, which uses it to pass over images
    // already reported and to keep its variant count in step with the table.
    TileEntryTable table(*terrain, frames, [&](uint16_t templateId, const std::string& image) {
        onError(fmt::format("Template {}: the image {} does not load.", templateId, image));
        failedImages.insert(image);
        failed = true;
    });
    for (const auto& [id, tileTemplate] : terrain->Templates()) {
        const auto* sprites = TypeCast<SpriteTileTemplate>(tileTemplate.get());
        if (sprites == nullptr) throw InvalidCastError(fmt::format("Template {} is no SpriteTileTemplate.", id));
        // Depth images pair with images by index, so the lists must be equally long before element
        // j of one may stand for element j of the other.
        const bool separateDepth = terrain->UseDepthFrames() && sprites->DepthImages.has_value() &&
                                   sprites->DepthImages->size() == sprites->Images.size();
        // The table keeps only the variants whose images loaded, so the
        // variant of image j counts the loaded images before it.
        int32_t variant = 0;
        for (std::size_t j = 0; j < sprites->Images.size(); ++j) {
            const std::string& image = sprites->Images[j];
            if (failedImages.contains(image) || (separateDepth && failedImages.contains((*sprites->DepthImages)[j])))
                continue;
            // With images a, b and c where b failed, a is variant 0 and c is variant 1.
            const int32_t v = variant++;
            for (int32_t i = 0; i < sprites->TileCount(); ++i) {
                if (sprites->Tiles()[static_cast<std::size_t>(i)] == nullptr) continue;
                // The template id fills the low 16 bits and the tile index sits above it: template
                // 5, tile 2 packs to 131077.
                const TerrainTileRef tile = TerrainTileRef::FromPacked(int32_t{id} | i << 16);
                // Compared by address: the table answers a missing sprite with the MissingEntry
                // object itself.
                if (&table.EntryForTile(tile, v) != &table.MissingEntry()) continue;
                onError(fmt::format("Template {}, tile {}: no sprite in the image {}.", id, i, image));
                failed = true;
            }
        }
    }
    table.Dispose();
    return failed;
}

const TypeInfo& TerrainTileRendererConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TerrainTileRendererConfig>("TerrainTileRendererConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
