/*
 * Compares an entity's claim tags with those of an area and describes the tag setting for the type
 * system.
 */
#include "Veltor.Mods.Common/Capture/PresenceCapturerConfig.h"

#include "Veltor.Mods.Common/Placement/PlacementRuleConfigs.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

// One common tag is enough, and an empty set on either side gives false: {infantry} matches
// {infantry, ship} but not {vehicle, tank}.
bool PresenceCapturerConfig::SharesTagWith(const std::set<std::string>& tags) const {
    return std::any_of(ClaimTags.begin(), ClaimTags.end(), [&](const std::string& tag) { return tags.contains(tag); });
}

// The component gets this configuration by pointer and needs nothing from the context.
std::unique_ptr<Object> PresenceCapturerConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredValues>(this);
}

const TypeInfo& PresenceCapturerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PresenceCapturerConfig>("PresenceCapturerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ClaimTags", &PresenceCapturerConfig::ClaimTags)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
