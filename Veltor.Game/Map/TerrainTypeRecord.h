#pragma once

// One terrain type of a tile set, as its data-tree node describes it: the
// name tiles refer to it by, the colour previews and the radar show it in,
// and whether player colours must keep clear of that colour.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>

namespace Veltor {

class TextNode;
class TypeInfo;

struct TerrainTypeRecord {
    std::string Type;
    ArgbColor Color;
    bool RestrictPlayerColor = false;

    TerrainTypeRecord() = default;
    // Reads the node's "Type" (required), "Color" and "RestrictPlayerColor"
    // entries; the typed loader's errors pass out.
    explicit TerrainTypeRecord(const TextNode& node);

    static const TypeInfo& StaticType();
};

} // namespace Veltor
