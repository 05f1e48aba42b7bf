#pragma once

// An entity part that covers the cells it is given: the host and source
// entities of the resource layer and renderer tests.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include <utility>
#include <vector>

namespace Veltor::Tesk::Testing {

class CoveredCells final : public Object, public Common::CellOccupier {
public:
    explicit CoveredCells(std::vector<PackedCell> cells) : cells_(std::move(cells)) {}
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        std::vector<std::pair<PackedCell, CellSlot>> taken;
        for (PackedCell cell : cells_) taken.emplace_back(cell, CellSlot{});
        return taken;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<CoveredCells>("TeskTestCoveredCells").Interface<Common::CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<PackedCell> cells_;
};

} // namespace Veltor::Tesk::Testing
