/*
 * Answers whether an entity is open to another one and exposes the configured class set. The
 * entity's acceptors are gathered at creation and asked by IsOpenTo, which gives the answer from
 * the component's state, the override and the acceptors, in that order.
 */
#include "Veltor.Mods.Common/Markers/ClassSetComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> ClassSetComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ClassSetComponent>(*this);
}

const TypeInfo& ClassSetComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClassSetComponentConfig>("ClassSetComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Classes", &ClassSetComponentConfig::Classes)
                                      .Field("Flag", &ClassSetComponentConfig::Flag)
                                      .Creatable();
    return info;
}

ClassSetComponent::ClassSetComponent(const ClassSetComponentConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

void ClassSetComponent::OnCreated(SimEntity& entity) {
    // An enabled component would be open to everyone before this step, since an empty list admits
    // all.
    acceptors_.Collect(entity);
    ConditionalComponent::OnCreated(entity);
}

bool ClassSetComponent::IsOpenTo(const SimEntity& entity, const SimEntity& other) const {
    if (IsDisabled()) return false;
    if (acceptors_.IsEmpty() || FilteredAcceptorList::HasOverride(other)) return true;
    // Every acceptor has to agree here: with two of them, one for and one against, the answer is
    // no.
    return acceptors_.AllAgree(entity, other.Owner());
}

const TypeInfo& ClassSetComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClassSetComponent>("ClassSetComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
