/*
 * Checks the seek delays at load time, and builds and describes the component that uses them.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerConfig.h"

#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerComponent.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"

namespace Veltor::Common {

void CrushSeekerConfig::CheckSeekDelays() const {
    // The field names are passed along with the values so that the error can name both settings.
    CheckDelayRange("MinSeekDelay", MinSeekDelay, "MaxSeekDelay", MaxSeekDelay);
}

void CrushSeekerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base class handles its own loading first, so the delays are checked only once that has
    // succeeded.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckSeekDelays();
}

std::unique_ptr<Object> CrushSeekerConfig::Create(EntityInitContext&) const {
    // The component points back to this configuration and reads the delays, radius and relations
    // from it at every use, so it must stay alive and in place as long as the component does.
    return std::make_unique<CrushSeekerComponent>(*this);
}

const TypeInfo& CrushSeekerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CrushSeekerConfig>("CrushSeekerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CrushKinds", &CrushSeekerConfig::CrushKinds)
                                      .Field("SeekRadius", &CrushSeekerConfig::SeekRadius)
                                      .Field("MinSeekDelay", &CrushSeekerConfig::MinSeekDelay)
                                      .Field("MaxSeekDelay", &CrushSeekerConfig::MaxSeekDelay)
                                      .Field("VictimRelations", &CrushSeekerConfig::VictimRelations)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
