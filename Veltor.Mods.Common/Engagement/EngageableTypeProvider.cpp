/*
 * Supplies an entity's engageable kinds through its config and has the entity's reactor recompute
 * its own types each time the provider is enabled or disabled. OnEngaged is the separate reaction
 * to an engagement.
 */
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"

namespace Veltor::Common {

std::unique_ptr<Object> EngageableTypeProviderConfig::Create(EntityInitContext&) const {
    return std::make_unique<EngageableTypeProvider>(*this);
}

const TypeInfo& EngageableTypeProviderConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EngageableTypeProviderConfig>("EngageableTypeProviderConfig")
            .Base<ConditionalComponentConfig>()
            .Field("Types", &EngageableTypeProviderConfig::Types)
            .Field("CancelActionsOnEngaged", &EngageableTypeProviderConfig::CancelActionsOnEngaged)
            .Creatable();
    return info;
}

// The reactor is fetched before the base call, so that an enable during that call already finds
// it. Without a reactor the provider still works as a component but notifies nobody.
void EngageableTypeProvider::OnCreated(SimEntity& entity) {
    reactor_ = entity.GetOrDefault<RelationEventReactor>();
    ConditionalComponent::OnCreated(entity);
}

void EngageableTypeProvider::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // Comes after the base call, so the reactor recomputes once the base class has dealt with the
    // switch; OnDisabled keeps the same order.
    if (reactor_ != nullptr) reactor_->RecomputeOwnTypes();
}

void EngageableTypeProvider::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (reactor_ != nullptr) reactor_->RecomputeOwnTypes();
}

void EngageableTypeProvider::OnEngaged(SimEntity& entity) {
    // With the setting at its default of false, being engaged leaves the current action running.
    if (config_.CancelActionsOnEngaged) entity.CancelCurrentAction();
}

const TypeInfo& EngageableTypeProvider::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EngageableTypeProvider>("EngageableTypeProvider").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
