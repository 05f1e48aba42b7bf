/*
 * Builds the scan-move component from its settings and lists those settings by name for the type
 * system.
 */
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Targeting/ScanMoveComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> ScanMoveComponentConfig::Create(EntityInitContext&) const {
    // The component keeps a pointer to this object instead of a copy, so the configuration must
    // outlive every component created from it.
    return std::make_unique<ScanMoveComponent>(*this);
}

const TypeInfo& ScanMoveComponentConfig::StaticType() {
    // Built on the first call and shared by later ones. A setting added to the class needs its own
    // Field line here to be part of the description, with the name kept apart from the member
    // pointer.
    static const TypeInfo& info =
        TypeInfo::Describe<ScanMoveComponentConfig>("ScanMoveComponentConfig")
            .Base<ComponentConfig>()
            .Field("CommandNotification", &ScanMoveComponentConfig::CommandNotification)
            .Field("ScanMoveCursor", &ScanMoveComponentConfig::ScanMoveCursor)
            .Field("ScanMoveBlockedCursor", &ScanMoveComponentConfig::ScanMoveBlockedCursor)
            .Field("ModifiedScanMoveCursor", &ScanMoveComponentConfig::ModifiedScanMoveCursor)
            .Field("ModifiedScanMoveBlockedCursor", &ScanMoveComponentConfig::ModifiedScanMoveBlockedCursor)
            .Field("OrderLineColour", &ScanMoveComponentConfig::OrderLineColour)
            .Field("AllowUnexploredTarget", &ScanMoveComponentConfig::AllowUnexploredTarget)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
