/*
 * Registers the faction's fields with the type system under their configuration names and creates
 * the empty component for the entity.
 */
#include "Veltor.Mods.Common/Participants/FactionConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// The faction's fields as members of the configuration, for the loader.
template <class V>
V FactionConfig::*Own(V FactionInfo::*member) {
    // FactionInfo's members are inherited, so their pointers have the base's type; the cast makes
    // them pointers to members of FactionConfig. It compiles because FactionInfo is a non-virtual
    // base.
    return static_cast<V FactionConfig::*>(member);
}

} // namespace

std::unique_ptr<Object> FactionConfig::Create(EntityInitContext&) const { return std::make_unique<FactionComponent>(); }

const TypeInfo& FactionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FactionConfig>("FactionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<FactionSource>()
                                      .Field("Name", Own(&FactionInfo::Name))
                                      .Field("InternalName", Own(&FactionInfo::InternalName))
                                      .Field("Selectable", Own(&FactionInfo::Selectable))
                                      .Field("RandomFactions", Own(&FactionInfo::RandomFactions))
                                      .Creatable();
    return info;
}

// Not marked Creatable, unlike the configuration, whose Create makes the component directly.
const TypeInfo& FactionComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FactionComponent>("FactionComponent");
    return info;
}

} // namespace Veltor::Common
