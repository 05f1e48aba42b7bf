/*
 * Creates the notifier from its rules and registers the three names it works with, the body and
 * both sequences, as fields of the described type.
 */
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifierConfig.h"

#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifier.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> BodyAnimationNotifierConfig::Create(EntityInitContext&) const {
    // The notifier is given the address of these rules and reads them at every notice, so they
    // must outlive it.
    return std::make_unique<BodyAnimationNotifier>(*this);
}

const TypeInfo& BodyAnimationNotifierConfig::StaticType() {
    using C = BodyAnimationNotifierConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("BodyAnimationNotifierConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Body", &C::Body)
                                      .Field("FirstSequence", &C::FirstSequence)
                                      .Field("SecondSequence", &C::SecondSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
