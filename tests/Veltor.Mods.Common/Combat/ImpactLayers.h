#pragma once

// The world layers impacts change in the tests: resources by cell and the
// cell marks of one decoration type, both recording what they are given.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/CellDecorationLayer.h"
#include "Veltor.Mods.Common/Combat/ResourceLayer.h"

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

// Resources by cell, a maximum of 12 for every type, and cells that refuse
// new resources.
class Deposits final : public Object, public ResourceLayer {
public:
    int32_t MaxDensity(std::string_view) const override { return 12; }
    bool CanAddResource(std::string_view, PackedCell cell, bool check) const override {
        return check && !Refused.contains(At(cell));
    }
    ResourceCellContents ContentsAt(PackedCell cell) const override {
        auto it = Cells.find(At(cell));
        return it == Cells.end() ? ResourceCellContents{} : it->second;
    }
    int32_t AddResource(std::string_view type, PackedCell cell, int32_t amount) override {
        Added[At(cell)] = amount;
        ResourceCellContents& c = Cells[At(cell)];
        c.Type = type;
        c.Density += amount;
        return amount;
    }
    int32_t RemoveResource(std::string_view, PackedCell cell, int32_t amount) override {
        Cells[At(cell)].Density -= amount;
        return amount;
    }
    void ClearResource(PackedCell cell) override { Cells.erase(At(cell)); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Deposits>("ResourceTestDeposits").Interface<ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    static CellCoord At(PackedCell cell) { return {cell.X(), cell.Y()}; }

    std::map<CellCoord, ResourceCellContents> Cells;
    std::map<CellCoord, int32_t> Added;
    std::set<CellCoord> Refused;
};

} // namespace Veltor::Common::Testing
