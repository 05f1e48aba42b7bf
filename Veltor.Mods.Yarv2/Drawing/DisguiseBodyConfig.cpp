/*
 * Creates the DisguiseBody for these settings and describes the two sequence names added to the
 * base animation's fields.
 */
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBodyConfig.h"

#include "Veltor.Mods.Yarv2/Drawing/DisguiseBody.h"

namespace Veltor::Yarv2 {

// The body keeps a pointer to this config, so the config has to outlive it.
std::unique_ptr<Object> DisguiseBodyConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DisguiseBody>(context, *this);
}

const TypeInfo& DisguiseBodyConfig::StaticType() {
    using C = DisguiseBodyConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DisguiseBodyConfig")
                                      .Base<Common::BodyAnimationConfig>()
                                      .Field("MoveSequence", &C::MoveSequence)
                                      .Field("AttackSequence", &C::AttackSequence)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
