/*
 * Describes the seeker's settings to the type system, checks them once the rule set is loaded and
 * builds the component that searches by them.
 */
#include "Veltor.Mods.Yarv2/Idle/ResourceSeekerConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Idle/ResourceSeeker.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

// ScanRadius may be 0, which leaves just the found cell itself to look at. SearchRadius is not
// checked, because values of 0 or less have a meaning of their own.
void ResourceSeekerConfig::Validate(std::string_view entityType) const {
    if (ScanRadius < 0)
        throw ContentError(fmt::format("The resource seeker of '{}' scans {} cells around; it needs at least 0.",
                                       entityType, ScanRadius));
}

// The owner's name goes into the error, so the faulty entity type can be found.
void ResourceSeekerConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) { Validate(owner.Name); }

// The seeker keeps a pointer to this config, which must outlive it.
std::unique_ptr<Object> ResourceSeekerConfig::Create(EntityInitContext&) const {
    return std::make_unique<ResourceSeeker>(*this);
}

const TypeInfo& ResourceSeekerConfig::StaticType() {
    using C = ResourceSeekerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceSeekerConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("ResourceTypes", &C::ResourceTypes)
                                      .Field("SearchRadius", &C::SearchRadius)
                                      .Field("ScanRadius", &C::ScanRadius)
                                      .Field("Interval", &C::Interval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
