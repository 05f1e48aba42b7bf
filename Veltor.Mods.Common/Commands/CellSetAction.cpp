#include "Veltor.Mods.Common/Commands/CellSetAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/AmmoPool.h"

#include <algorithm>

namespace Veltor::Common {

void CellSetAction::PruneCells(const SimEntity& entity) {
    if (!cells_.has_value()) return;
    std::erase_if(*cells_, [&](PackedCell cell) { return RejectsCell(entity, cell); });
}

void CellSetAction::SetItemCost(CellItemCost cost, std::vector<AmmoPool*> pools) {
    cost_ = std::move(cost);
    pools_ = std::move(pools);
}

bool CellSetAction::IsItemPool(const AmmoPool& pool) const { return pool.Config().PoolName == cost_.PoolName; }

bool CellSetAction::PlaceItemHere(SimEntity& entity) {
    if (!pools_.empty()) {
        const auto pool = std::find_if(pools_.begin(), pools_.end(), [this](const AmmoPool* p) { return IsItemPool(*p); });
        if (pool == pools_.end() || !(*pool)->TakeAmmo(entity, cost_.AmountPerItem)) return false;
    }
    const PackedCell cell = entity.Location();
    if (cells_.has_value()) std::erase(*cells_, cell);
    auto self = std::static_pointer_cast<CellSetAction>(shared_from_this());
    entity.World().AddFrameEndTask([self, target = entity.shared_from_this(), cell](SimulationWorld& world) {
        if (target->Disposed() || target->Destroyed()) return;
        self->CreateItem(world, *target, cell);
    });
    return true;
}

void CellSetAction::CreateItem(SimulationWorld&, SimEntity&, PackedCell) {}

bool CellSetAction::RejectsCell(const SimEntity&, PackedCell) const { return false; }

bool CellSetAction::Tick(SimEntity&) { return true; }

const TypeInfo& CellSetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSetAction>("CellSetAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
