/*
 * Creates the charged attack component for an entity and describes its settings by name, on top of
 * those of the base attack settings.
 */
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponent.h"

namespace Veltor::Common {

// The component keeps a pointer to this object and reads it on each tick, so the settings must
// outlive every component made from them.
std::unique_ptr<Object> ChargedAttackComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChargedAttackComponent>(context.Entity(), *this);
}

// Described once, on the first call. The state flag marker belongs to ChargingFlagName, the field
// just before it, so keep the two together when adding fields.
const TypeInfo& ChargedAttackComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChargedAttackComponentConfig>("ChargedAttackComponentConfig")
                                      .Base<AttackComponentConfig>()
                                      .Field("ChargingFlagName", &ChargedAttackComponentConfig::ChargingFlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ChargeNeeded", &ChargedAttackComponentConfig::ChargeNeeded)
                                      .Field("ChargeGain", &ChargedAttackComponentConfig::ChargeGain)
                                      .Field("ChargeLoss", &ChargedAttackComponentConfig::ChargeLoss)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
