/*
 * Refuses an entity type with an empty port list while the rules load, then hands this
 * configuration to each attack component it creates.
 */
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttackConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Carrying/PortFireAttack.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void PortFireAttackConfig::Validate(std::string_view entityType) const {
    if (PortOffsets.empty())
        throw ContentError(fmt::format("The port fire attack of '{}' has no PortOffsets.", entityType));
}

void PortFireAttackConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The port check comes before the base class's loading step, so a type without ports stops
    // here with the message that names it, and the base step is not run for it.
    Validate(owner.Name);
    TrackingAttackComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> PortFireAttackConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PortFireAttack>(context.Entity(), *this);
}

const TypeInfo& PortFireAttackConfig::StaticType() {
    using C = PortFireAttackConfig;
    // The static reference is set on the first call, so the type is described once and later calls
    // return the same object.
    static const TypeInfo& info = TypeInfo::Describe<C>("PortFireAttackConfig")
                                      .Base<Common::TrackingAttackComponentConfig>()
                                      .Field("PassengerArmament", &C::PassengerArmament)
                                      .Field("PortOffsets", &C::PortOffsets)
                                      .Field("MuzzlePalette", &C::MuzzlePalette)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
