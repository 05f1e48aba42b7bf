#pragma once

// Paints the cells an entity placed on a map takes up in the map's
// preview: in the colour of a terrain type of the map's tile set, in a
// colour of its own, or else in the colour of its owner's player entry.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/MapPreviewContributor.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class MapPreviewColourConfig final : public ComponentConfig, public MapPreviewContributor {
public:
    // The keys of a map's player entries, and the colour of an owner whose
    // entry gives none.
    static constexpr std::string_view PlayerNameKey = "Name";
    static constexpr std::string_view PlayerColourKey = "Colour";
    static constexpr std::string_view DefaultOwnerColour = "FFFFFF";

    std::optional<std::string> PreviewTerrainType;
    // 0: not set.
    ArgbColor PreviewColour{0};

    // The colour the entity's cells are painted in. KeyNotFoundError naming
    // a terrain type the tile set does not have; ContentError for an
    // owner's colour text that is no colour.
    ArgbColor PreviewColourFor(const GridMap& map, const EntityInitValues* inits) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    // Nothing for the world descriptor, a descriptor the map's rules do not
    // know, or an entity without a location.
    void AddPreviewCells(const GridMap& map, std::string_view descriptorName, const EntityInitValues* inits,
                         std::vector<MapPreviewCell>& cells) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// What an entity of such a descriptor carries: nothing; only the preview
// reads the configuration.
class MapPreviewColour final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
