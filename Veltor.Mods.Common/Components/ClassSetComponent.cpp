/*
 * Answers whether an entity is open to another one. The component itself must be enabled, and then
 * every enabled acceptor on its entity must agree to the other's owner. OnCreated fills the
 * acceptor list that IsOpenTo reads.
 */
#include "Veltor.Mods.Common/Components/ClassSetComponent.h"

#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Components/FilteredAcceptor.h"

#include <algorithm>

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

// Only a pointer to the config is kept, so the config must outlive the component.
ClassSetComponent::ClassSetComponent(const ClassSetComponentConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

void ClassSetComponent::OnCreated(SimEntity& entity) {
    // Cleared first, so that a repeated call does not list an acceptor twice.
    acceptors_.clear();
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (const FilteredAcceptor* acceptor = TypeCast<FilteredAcceptor>(component.get()))
            acceptors_.emplace_back(acceptor, component.get());
    ConditionalComponent::OnCreated(entity);
}

bool ClassSetComponent::IsOpenTo(const SimEntity& entity, const SimEntity& other) const {
    if (IsDisabled()) return false;
    // No acceptors means no restriction: an enabled component is then open to every entity.
    if (acceptors_.empty()) return true;
    const EntityDescriptor* kind = other.Descriptor();
    if (!other.IsDead() && kind != nullptr && kind->HasConfig<FilteredAcceptorOverride>()) return true;
    // All must agree, but a disabled acceptor has no say. With two enabled acceptors, one yes and
    // one no give false; once the refusing one is disabled, the result is true.
    return std::all_of(acceptors_.begin(), acceptors_.end(), [&](const auto& acceptor) {
        return !IsComponentEnabled(*acceptor.second) || acceptor.first->Accepts(entity, other.Owner());
    });
}

const TypeInfo& ClassSetComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClassSetComponent>("ClassSetComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
