/*
 * Makes the component that limits an entity to targets in its own cell.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/CellReachConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/Combat/CellReach.h"

namespace Veltor::Tesk {

// The context is not needed: CellReach has no fields and is given the entity on each call of
// CanActOn.
std::unique_ptr<Object> CellReachConfig::Create(EntityInitContext&) const { return std::make_unique<CellReach>(); }

const TypeInfo& CellReachConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellReachConfig>("CellReachConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
