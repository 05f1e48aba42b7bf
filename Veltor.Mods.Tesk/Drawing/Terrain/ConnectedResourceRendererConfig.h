#pragma once

// The world entity's configuration of a renderer that draws one resource
// type as a connected network: body sprites on the cells that hold it, edge
// sprites on the flat cells around them, joined up to the entities of the
// source types. It also paints the type's cells and their flat neighbours
// into the map preview of a map shown without a world.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk {

class ConnectedResourceRendererConfig final : public ComponentConfig, public MapPreviewContributor {
public:
    static constexpr std::string_view DefaultImage = "veins";
    static constexpr std::string_view DefaultSequence = "idle";
    static constexpr std::string_view DefaultPalette = "terrain";

    std::string ResourceType;
    std::string Image{DefaultImage};
    std::string Sequence{DefaultSequence};
    std::string Palette{DefaultPalette};
    // Message key of the type's shown name.
    std::optional<std::string> Name;
    // Descriptor names of the entities whose cells join the network.
    std::set<std::string> SourceEntityTypes;

    // The renderer over the entity's resource field (the map editor's own
    // where the editor world carries both). NullReferenceError without one.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // For the world descriptor only: in the colour of the type's terrain
    // type, every cell that holds the type and every flat cell next to one
    // (or next to a cell that a placed entity of a source type covers).
    // Nothing when the descriptor has no resource field that knows the type
    // or the tile set has no colour for its terrain type.
    void AddPreviewCells(const GridMap& map, std::string_view descriptorName, const EntityInitValues* inits,
                         std::vector<MapPreviewCell>& cells) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
