/*
 * Describes the data fields of the contact attack and builds its component. The same values are
 * read again when the attacker enters the slot, where they are copied into it.
 */
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttack.h"

namespace Veltor::Yarv2 {

// The component keeps a pointer to this config instead of a copy, so the config must outlive each
// component it creates.
std::unique_ptr<Object> ContactFlagAttackConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ContactFlagAttack>(context.Entity(), *this);
}

const TypeInfo& ContactFlagAttackConfig::StaticType() {
    using C = ContactFlagAttackConfig;
    // FieldMarker applies to the field named just before it, so it has to stay directly after
    // ContactFlag.
    static const TypeInfo& info = TypeInfo::Describe<C>("ContactFlagAttackConfig")
                                      .Base<Common::AttackComponentConfig>()
                                      .Field("ContactFlag", &C::ContactFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ContactRange", &C::ContactRange)
                                      .Field("OccupantValue", &C::OccupantValue)
                                      .Field("PeriodicDamageTypes", &C::PeriodicDamageTypes)
                                      .Field("SurviveDamageTypes", &C::SurviveDamageTypes)
                                      .Field("DamageAmount", &C::DamageAmount)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
