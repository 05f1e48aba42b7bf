/*
 * Decides by name which mounts belong to a turreted attack, and builds and describes that attack's
 * component.
 */
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponent.h"

#include <algorithm>

namespace Veltor::Common {

// The match is exact and case-sensitive. An empty TurretNames links no mount, which leaves the
// component unable to attack.
bool TurretedAttackComponentConfig::IsLinkedAttack(std::string_view mountName) const {
    return std::find(TurretNames.begin(), TurretNames.end(), mountName) != TurretNames.end();
}

std::unique_ptr<Object> TurretedAttackComponentConfig::Create(EntityInitContext& context) const {
    // The component keeps a pointer to this object, so the settings must outlive it.
    return std::make_unique<TurretedAttackComponent>(context.Entity(), *this);
}

const TypeInfo& TurretedAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TurretedAttackComponentConfig>("TurretedAttackComponentConfig")
                                      .Base<TrackingAttackComponentConfig>()
                                      .Field("TurretNames", &TurretedAttackComponentConfig::TurretNames)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
