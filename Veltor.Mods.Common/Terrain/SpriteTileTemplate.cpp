/*
 * Builds sprite tile templates from data-tree nodes and decides that their tiles are
 * SpriteTileInfo records, which the inherited ReadTileInfo then fills.
 */
#include "Veltor.Mods.Common/Terrain/SpriteTileTemplate.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Terrain/SpriteTileInfo.h"

namespace Veltor::Common {

const TypeInfo& SpriteTileTemplate::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpriteTileTemplate>("SpriteTileTemplate")
                                      .Base<TileTemplate>()
                                      .Field("Images", &SpriteTileTemplate::Images)
                                      .Field("DepthImages", &SpriteTileTemplate::DepthImages)
                                      .Field("Frames", &SpriteTileTemplate::Frames)
                                      .Field("Palette", &SpriteTileTemplate::Palette);
    return info;
}

std::shared_ptr<SpriteTileTemplate> SpriteTileTemplate::Create(const TerrainTileSet& tileSet, const TextNode& node) {
    // The constructor is private and out of reach for std::make_shared, hence the plain new inside
    // a static member.
    std::shared_ptr<SpriteTileTemplate> created(new SpriteTileTemplate());
    // Loading is a separate step on a finished object. If it throws, the shared pointer frees the
    // half-loaded template.
    created->Load(tileSet, node);
    return created;
}

std::shared_ptr<TileInfo> SpriteTileTemplate::LoadTileInfo(const TerrainTileSet& tileSet, const TextNode& node) const {
    auto info = std::make_shared<SpriteTileInfo>();
    ReadTileInfo(tileSet, node, *info);
    return info;
}

} // namespace Veltor::Common
