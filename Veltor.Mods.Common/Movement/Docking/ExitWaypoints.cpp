/*
 * Turns the configured list of exit cells into a component that hands them out in the same order,
 * and registers both types.
 */
#include "Veltor.Mods.Common/Movement/Docking/ExitWaypoints.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> ExitWaypointsConfig::Create(EntityInitContext&) const {
    // The cells are copied into the component, which therefore does not depend on this config
    // afterwards.
    return std::make_unique<ExitWaypoints>(Cells);
}

const TypeInfo& ExitWaypointsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitWaypointsConfig>("ExitWaypointsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Cells", &ExitWaypointsConfig::Cells)
                                      .Creatable();
    return info;
}

const TypeInfo& ExitWaypoints::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExitWaypoints>("ExitWaypoints");
    return info;
}

} // namespace Veltor::Common
