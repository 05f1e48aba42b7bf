/*
 * Binds the jump settings to content: the type description names the fields, and Create builds the
 * AiJumpManager that reads them.
 */
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManagerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Yarv2/Relocation/AiJumpManager.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> AiJumpManagerConfig::Create(EntityInitContext& context) const {
    // The module keeps a pointer to this configuration, not a copy, so the configuration must
    // outlive every module made from it.
    return std::make_unique<AiJumpManager>(context.Entity(), *this);
}

const TypeInfo& AiJumpManagerConfig::StaticType() {
    using C = AiJumpManagerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiJumpManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("JumperTypes", &C::JumperTypes)
                                      .Field("CheckInterval", &C::CheckInterval)
                                      .Field("JumpMinDistance", &C::JumpMinDistance)
                                      .Field("JumpMaxDistance", &C::JumpMaxDistance)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
