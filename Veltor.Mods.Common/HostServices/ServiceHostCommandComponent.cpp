/*
 * Supplies the concrete command with its settings and its test of need. The configuration creates
 * the component, the constructor hands the base pointers to the configuration's fields, and
 * Created looks up the health and pools that NeedsRepair and NeedsReload then read live. Until
 * Created has run, both pointers are null and the entity needs nothing.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPool.h"
#include "Veltor.Mods.Common/Combat/Weapons/AmmoPoolConfig.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHost.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostTargeting.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The component keeps a pointer to this configuration, so the configuration must outlive it.
std::unique_ptr<Object> ServiceHostCommandConfig::Create(EntityInitContext&) const {
    return std::make_unique<ServiceHostCommandComponent>(*this);
}

const TypeInfo& ServiceHostCommandConfig::StaticType() {
    using C = ServiceHostCommandConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ServiceHostCommandConfig")
                                      .Base<ComponentConfig>()
                                      .Field("HostNames", &C::HostNames)
                                      .Field("Voice", &C::Voice)
                                      .Field("ForceFlag", &C::ForceFlag)
                                      .Field("Cursor", &C::Cursor)
                                      .Field("SecondCursor", &C::SecondCursor)
                                      .Field("ExtraAmount", &C::ExtraAmount)
                                      .Creatable();
    return info;
}

// The settings are filled by position, and Voice, Cursor and SecondCursor share one type: swapping
// them would still compile but mix up voice and cursors. SecondCursor lands in the base's
// BlockedCursor.
ServiceHostCommandComponent::ServiceHostCommandComponent(const ServiceHostCommandConfig& config)
    : ServiceHostCommandBase(
          ServiceHostTargeting::Command,
          {&config.HostNames, &config.Voice, &config.ForceFlag, &config.Cursor, &config.SecondCursor}, CloseEnough),
      config_(&config) {}

const TypeInfo& ServiceHostCommandComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServiceHostCommandComponent>("ServiceHostCommandComponent")
                                      .Base<ServiceHostCommandBase>()
                                      .Interface<CreatedListener>();
    return info;
}

void ServiceHostCommandComponent::Created(SimEntity& entity) {
    health_ = entity.GetOrDefault<HealthSource>();
    if (health_ == nullptr)
        throw ContentError(fmt::format("The entity {} has a service host command but no health.", entity.ToString()));
    // Null is allowed here, unlike for health: an entity without refilled pools can still come for
    // repair.
    reload_ = entity.GetOrDefault<ReloadAtHost>();
    const EntityDescriptor* descriptor = entity.Descriptor();
    // Settled once at creation; an entity without a descriptor counts as not excluded.
    excluded_ = descriptor != nullptr && descriptor->HasConfig<AirMoverConfig>();
}

bool ServiceHostCommandComponent::NeedsRepair() const { return health_ != nullptr && health_->DamageState() > 1; }

// One pool short is enough: with pools at 6 of 6 and 2 of 4, the second answers true. Only pools
// collected by ReloadAtHost count, so an entity without that component never needs a reload.
bool ServiceHostCommandComponent::NeedsReload() const {
    if (reload_ == nullptr) return false;
    for (const AmmoPool* pool : reload_->Pools())
        if (pool->RoundsLeft() != pool->Config().RoundCapacity) return true;
    return false;
}

} // namespace Veltor::Common
