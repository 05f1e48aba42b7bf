/*
 * Publishes the optional body name and the four sequence names of the low and high pairs, and
 * creates the FacingSequencePair that switches between them.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePairConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/FacingSequencePair.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> FacingSequencePairConfig::Create(EntityInitContext& context) const {
    // The component stores a pointer to this object and reads the names from it at every tick, so
    // this object must outlive it.
    return std::make_unique<FacingSequencePair>(context, *this);
}

const TypeInfo& FacingSequencePairConfig::StaticType() {
    using C = FacingSequencePairConfig;
    // Built once and shared by later calls. Naming the facing body's configuration as base adds
    // its settings to these.
    static const TypeInfo& info = TypeInfo::Describe<C>("FacingSequencePairConfig")
                                      .Base<Common::FacingBodyAnimationConfig>()
                                      .Field("Body", &C::Body)
                                      .Field("PrimaryLow", &C::PrimaryLow)
                                      .Field("PrimaryHigh", &C::PrimaryHigh)
                                      .Field("SecondaryLow", &C::SecondaryLow)
                                      .Field("SecondaryHigh", &C::SecondaryHigh)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
