#pragma once

// What the map editor's entity palette knows of an entity type: the
// categories it is filed under (a type without them is not listed), and
// the tile sets on which it is offered: none named in ExcludeTilesets, and
// when RequireTilesets is given, only those it names. Makes no behaviour
// of its own.

#include "Veltor.Mods.Common/WorldServices/InertComponentConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class MapEditorDataConfig final : public InertComponentConfig {
public:
    std::optional<std::vector<std::string>> Categories;
    std::optional<std::vector<std::string>> ExcludeTilesets;
    std::optional<std::vector<std::string>> RequireTilesets;

    // Whether the lists let the type be placed on the tile set (the ids are
    // compared as they are).
    bool OfferedOn(std::string_view tileSetId) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
