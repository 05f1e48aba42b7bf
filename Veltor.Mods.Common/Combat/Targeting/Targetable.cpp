/*
 * Creates the component that gives an entity its target types, and describes both the settings and
 * the runtime type.
 */
#include "Veltor.Mods.Common/Combat/Targeting/Targetable.h"

namespace Veltor::Common {

std::unique_ptr<Object> TargetableConfig::Create(EntityInitContext&) const {
    // The component reads its types through a pointer to this configuration, which must therefore
    // outlive it.
    return std::make_unique<Targetable>(*this);
}

const TypeInfo& TargetableConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TargetableConfig>("TargetableConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("TargetTypes", &TargetableConfig::TargetTypes)
                                      .Creatable();
    return info;
}

// Neither the entity nor the participant is consulted, so the answer is the same for everyone and
// follows the condition alone.
bool Targetable::IsTargetableBy(const SimEntity&, const ParticipantObject*) const { return !IsDisabled(); }

const TypeInfo& Targetable::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<Targetable>("Targetable").Base<ConditionalComponent>().Interface<TargetTypeSource>();
    return info;
}

} // namespace Veltor::Common
