/*
 * Registers the mendable mark and its settings with the type system and builds the component from
 * them; the mark has no behaviour of its own, and menders read its kinds and disabled state.
 */
#include "Veltor.Mods.Common/HostServices/MendableTarget.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> MendableTargetConfig::Create(EntityInitContext&) const {
    // The component is handed this configuration by pointer.
    return std::make_unique<MendableTarget>(this);
}

const TypeInfo& MendableTargetConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MendableTargetConfig>("MendableTargetConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MendKinds", &MendableTargetConfig::MendKinds)
                                      .Creatable();
    return info;
}

const TypeInfo& MendableTarget::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MendableTarget>("MendableTarget").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
