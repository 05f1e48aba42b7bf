#pragma once

// What the map editor tells a placed entity about its surroundings: for
// each cell around its footprint, the entity types placed there (so that a
// wall piece, say, can show the joint its neighbours call for). The editor
// recomputes it whenever the neighbourhood changes, so it is never written
// to the map.

#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class NeighbourTypesInit final : public EntityInit, public UnsavedInit {
public:
    using TypesByCell = OrderedMap<PackedCell, std::vector<std::string>>;

    explicit NeighbourTypesInit(TypesByCell types) : types_(std::move(types)) {}

    const TypesByCell& Value() const noexcept { return types_; }
    // An empty node: the types are never saved.
    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TypesByCell types_;
};

} // namespace Veltor::Common
