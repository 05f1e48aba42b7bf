/*
 * Decides whether an entity accepts a value offered by another one. The acceptors are collected
 * once, when the entity is created, and Accepts consults that list together with the component's
 * disabled state.
 */
#include "Veltor.Mods.Common/Markers/AcceptanceGate.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> AcceptanceGateConfig::Create(EntityInitContext&) const {
    return std::make_unique<AcceptanceGate>(this);
}

const TypeInfo& AcceptanceGateConfig::StaticType() {
    using C = AcceptanceGateConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AcceptanceGateConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("GateArea", &C::GateArea)
                                      .Field("GateFlag", &C::GateFlag)
                                      .Creatable();
    return info;
}

void AcceptanceGate::OnCreated(SimEntity& entity) {
    // Until this has run the list is empty, and an enabled gate would accept everything.
    filters_.Collect(entity);
    ConditionalComponentOf::OnCreated(entity);
}

bool AcceptanceGate::Accepts(const SimEntity& value, const SimEntity& other) const {
    // Being disabled outweighs an acceptor override, so it is tested first.
    if (IsDisabled()) return false;
    if (filters_.IsEmpty() || FilteredAcceptorList::HasOverride(other)) return true;
    // One agreeing acceptor is enough: with two of them, one for and one against, the gate
    // accepts. They judge the value against the other entity's owner, not the entity itself.
    return filters_.AnyAgrees(value, other.Owner());
}

const TypeInfo& AcceptanceGate::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AcceptanceGate>("AcceptanceGate").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
