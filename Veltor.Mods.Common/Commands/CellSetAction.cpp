#include "Veltor.Mods.Common/Commands/CellSetAction.h"

namespace Veltor::Common {

void CellSetAction::PruneCells(const SimEntity& entity) {
    if (!cells_.has_value()) return;
    std::erase_if(*cells_, [&](PackedCell cell) { return RejectsCell(entity, cell); });
}

bool CellSetAction::RejectsCell(const SimEntity&, PackedCell) const { return false; }

bool CellSetAction::Tick(SimEntity&) { return true; }

const TypeInfo& CellSetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSetAction>("CellSetAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Common
