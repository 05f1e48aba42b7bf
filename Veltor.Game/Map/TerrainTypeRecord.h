#pragma once

// One terrain type of a tile set, as its data-tree node describes it: the
// name tiles refer to it by, the colour previews and the radar show it in,
// whether player colours must keep clear of that colour, and the kinds of
// target its ground counts as.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>
#include <vector>

namespace Veltor {

class TextNode;
class TypeInfo;

struct TerrainTypeRecord {
    std::string Type;
    ArgbColor Color;
    bool RestrictPlayerColor = false;
    // The kinds of target its ground counts as for weapons aimed at it.
    std::vector<std::string> TargetTypes;

    TerrainTypeRecord() = default;
    // Reads the node's "Type" (required), "Color", "RestrictPlayerColor"
    // and "TargetTypes" entries; the typed loader's errors pass out.
    explicit TerrainTypeRecord(const TextNode& node);

    static const TypeInfo& StaticType();
};

} // namespace Veltor
