/*
 * Makes a new overlay component on every Create call, taking nothing from the context, and
 * describes the config type once, on the first use of StaticType, as creatable.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplayConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"

namespace Veltor::Common {

std::unique_ptr<Object> CombatDebugDisplayConfig::Create(EntityInitContext&) const {
    return std::make_unique<CombatDebugDisplay>();
}

const TypeInfo& CombatDebugDisplayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CombatDebugDisplayConfig>("CombatDebugDisplayConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
