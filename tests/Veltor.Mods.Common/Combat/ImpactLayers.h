#pragma once

// The cell marks of one decoration type that impacts change in the tests,
// recording what they are given.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Warheads/CellDecorationLayer.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Common::Testing {

using CellCoord = std::pair<int32_t, int32_t>;

class Marks final : public Object, public CellDecorationLayer {
public:
    explicit Marks(std::string type) : type_(std::move(type)) {}
    const std::string& DecorationType() const override { return type_; }
    void AddAtCell(PackedCell cell) override { Cells.insert({cell.X(), cell.Y()}); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marks>("MarkTestLayer").Interface<CellDecorationLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::set<CellCoord> Cells;

private:
    std::string type_;
};

} // namespace Veltor::Common::Testing
