/*
 * Turns the rules of a hiding entity into a live component: StaticType lists the fields that can
 * be set by name, and Create builds a Concealment for the entity being made, handing it this
 * configuration.
 */
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"

namespace Veltor::Yarv2 {

// The caller owns the new component. It is built from this configuration object itself, so several
// entities can be made from the same one.
std::unique_ptr<Object> ConcealmentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<Concealment>(context.Entity(), *this);
}

const TypeInfo& ConcealmentConfig::StaticType() {
    using C = ConcealmentConfig;
    // The static reference makes the description run once, on the first call.
    static const TypeInfo& info = TypeInfo::Describe<C>("ConcealmentConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Field("DisguiseOwner", &C::DisguiseOwner)
                                      .Field("ConcealedFlag", &C::ConcealedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DisguiseTypes", &C::DisguiseTypes)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("RevealDelay", &C::RevealDelay)
                                      .Field("RevealOn", &C::RevealOn)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
