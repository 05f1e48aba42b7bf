/*
 * Describes the idle watch's settings to the type system, checks them once the rule set is loaded
 * and builds the component that counts by them.
 */
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatchConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceIdleWatch.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

// Only a radius below zero is refused; 0 passes and leaves a circle of no extent around the
// entity.
void ResourceIdleWatchConfig::Validate(std::string_view entityType) const {
    if (WatchRadius < 0)
        throw ContentError(fmt::format("The idle watch of '{}' watches {} cells around; it needs at least 0.",
                                       entityType, WatchRadius));
}

// Runs the check at load time under the owner's name, so a bad radius is reported before an entity
// is built with it.
void ResourceIdleWatchConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) { Validate(owner.Name); }

// The watch keeps a pointer to this config and reads it on its checks, so the config must outlive
// it.
std::unique_ptr<Object> ResourceIdleWatchConfig::Create(EntityInitContext&) const {
    return std::make_unique<ResourceIdleWatch>(*this);
}

const TypeInfo& ResourceIdleWatchConfig::StaticType() {
    using C = ResourceIdleWatchConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceIdleWatchConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("ResourceTypes", &C::ResourceTypes)
                                      .Field("WatchRadius", &C::WatchRadius)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("IdleThreshold", &C::IdleThreshold)
                                      .Field("IdleLimit", &C::IdleLimit)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
