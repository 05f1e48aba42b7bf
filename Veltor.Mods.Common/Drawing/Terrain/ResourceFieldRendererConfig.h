#pragma once

// The world entity's configuration of a resource renderer: how each kind it
// draws looks, by the kind names of the resource field. Several renderers
// may split the kinds of one field between them. It also paints the map
// preview's resource cells in the colour of each drawn kind's terrain type.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceKindVisual.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapTileSet;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class ResourceFieldRendererConfig final : public ComponentConfig, public MapPreviewContributor {
public:
    static constexpr std::string_view VisualKindsKey = "VisualKinds";

    OrderedMap<std::string, ResourceKindVisual> VisualKinds;

    // The kinds under the node's VisualKinds entry, in their order; an empty
    // table without one. ContentError naming a kind listed twice.
    static OrderedMap<std::string, ResourceKindVisual> LoadVisualKinds(const TextNode& node);

    // The colour of the terrain type in the tile set; false for a type the
    // set keeps no record of.
    static bool TryGetTerrainColour(const MapTileSet& tileSet, std::string_view terrainKind, ArgbColor& colour);

    // The renderer of the world entity being built over the entity's
    // resource field. NullReferenceError for an entity without one.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // For the world descriptor only: every storage cell (columns, then rows
    // within a column) whose map kind byte is that of a drawn kind with a
    // colour, in that colour. Nothing when the descriptor has no resource
    // field.
    void AddPreviewCells(const GridMap& map, std::string_view descriptorName, const EntityInitValues* inits,
                         std::vector<MapPreviewCell>& cells) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
