#pragma once

// Leaves marks on the ring's cells: on each cell, the first kind of mark
// its terrain takes that MarkTypes lists, through the world's decoration
// layer of that kind, unless an entity the warhead is not valid against
// stands in the cell. It acts at all with Chance percent (a draw of 0..99
// from the local generator at most Chance). Rules name it "MarkCells".

#include "Veltor.Mods.Common/Combat/Warheads/CellRingImpact.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Common {

class MarkCellsImpact : public CellRingImpact {
public:
    std::vector<std::string> MarkTypes;
    int32_t Chance = 100;

    // Run once the world's rules are known: ContentError naming the first
    // of MarkTypes for which no decoration layer type is listed, since a
    // mark without a layer would stop the game mid-tick.
    void CheckLayers(std::span<const std::string> layerTypes) const;

    // KeyNotFoundError naming the kind when the world lacks its layer.
    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
