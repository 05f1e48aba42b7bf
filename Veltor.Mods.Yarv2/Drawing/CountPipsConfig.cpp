/*
 * Checks the pip count when the rules load and describes the fields that the counting pip rows
 * share.
 */
#include "Veltor.Mods.Yarv2/Drawing/CountPipsConfig.h"

#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"

namespace Veltor::Yarv2 {

void CountPipsConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The check comes before the base's own step, so a PipCount past the limit throws and the base
    // hook does not run.
    Common::PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

const TypeInfo& CountPipsConfig::StaticType() {
    using C = CountPipsConfig;
    // Not marked Creatable: with its protected constructor this type serves only as a base.
    static const TypeInfo& info = TypeInfo::Describe<C>("CountPipsConfig")
                                      .Base<Common::DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipStride", &C::PipStride);
    return info;
}

} // namespace Veltor::Yarv2
