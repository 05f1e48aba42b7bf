/*
 * Validates the rules of a carrier's pip row when the rule set is loaded, creates the component
 * that draws it, and describes the fields that rule content can set.
 */
#include "Veltor.Mods.Yarv2/Drawing/CarrierPipsConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/PipCountLimit.h"
#include "Veltor.Mods.Yarv2/Drawing/CarrierPips.h"

namespace Veltor::Yarv2 {

void CarrierPipsConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The check comes before the base class's loading, so a rejected count throws before any of
    // that work is done. Counts below 1 are meaningful, since the component then takes its number
    // from the hold.
    Common::PipCountLimit::Check(PipCount);
    DecorationComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> CarrierPipsConfig::Create(EntityInitContext& context) const {
    // The component stores a pointer to these rules and reads them at each drawing, so they must
    // stay in place as long as it lives.
    return std::make_unique<CarrierPips>(context.Entity(), *this);
}

const TypeInfo& CarrierPipsConfig::StaticType() {
    using C = CarrierPipsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CarrierPipsConfig")
                                      .Base<Common::DecorationComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("EmptySequence", &C::EmptySequence)
                                      .Field("FullSequence", &C::FullSequence)
                                      .Field("TypeSequences", &C::TypeSequences)
                                      .Field("Palette", &C::Palette)
                                      .Field("PipCount", &C::PipCount)
                                      .Field("PipStride", &C::PipStride)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
