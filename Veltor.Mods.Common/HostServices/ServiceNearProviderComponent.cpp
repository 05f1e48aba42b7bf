/*
 * Turns the settings into a command component that reports whether its entity is damaged enough to
 * need service. Create binds a new component to these settings and to the context's entity. The
 * base class receives the command name and settings, and NeedsService answers through the damage
 * test below.
 */
#include "Veltor.Mods.Common/HostServices/ServiceNearProviderComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> ServiceNearProviderComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ServiceNearProviderComponent>(*this, context.Entity());
}

const TypeInfo& ServiceNearProviderComponentConfig::StaticType() {
    using C = ServiceNearProviderComponentConfig;
    // Pairs each text name with its member; a setting added to the class needs its own entry to be
    // described.
    static const TypeInfo& info = TypeInfo::Describe<C>("ServiceNearProviderComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("HostNames", &C::HostNames)
                                      .Field("Voice", &C::Voice)
                                      .Field("ForceFlag", &C::ForceFlag)
                                      .Field("Cursor", &C::Cursor)
                                      .Field("SecondCursor", &C::SecondCursor)
                                      .Field("Distance", &C::Distance)
                                      .Creatable();
    return info;
}

// The base receives the addresses of five settings but Distance by value. The configuration and
// the entity are kept as plain pointers, so both must outlive the component.
ServiceNearProviderComponent::ServiceNearProviderComponent(const ServiceNearProviderComponentConfig& config,
                                                           const SimEntity& entity)
    : ServiceHostCommandBase(
          Command, {&config.HostNames, &config.Voice, &config.ForceFlag, &config.Cursor, &config.SecondCursor},
          config.Distance),
      config_(&config), entity_(&entity) {}

const TypeInfo& ServiceNearProviderComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ServiceNearProviderComponent>("ServiceNearProviderComponent").Base<ServiceHostCommandBase>();
    return info;
}

// Reads the state afresh on every call: state 1 gives false, state 2 gives true.
bool ServiceNearProviderComponent::NeedsRepair() const { return entity_->DamageState() > 1; }

} // namespace Veltor::Common
