/*
 * Creates a default-constructed CombatGeometryOverlay, using neither the context nor any setting
 * of its own, and describes itself as a creatable ComponentConfig that adds no fields for content
 * to fill in.
 */
#include "Veltor.Mods.Common/Rendering/CombatGeometryOverlayConfig.h"

#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Rendering/CombatGeometryOverlay.h"

namespace Veltor::Common {

std::unique_ptr<Object> CombatGeometryOverlayConfig::Create(EntityInitContext&) const {
    return std::make_unique<CombatGeometryOverlay>();
}

const TypeInfo& CombatGeometryOverlayConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatGeometryOverlayConfig>("CombatGeometryOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
