/*
 * Creates the counter component from its configuration and describes Count as the field that sets
 * its starting value.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponentConfig.h"

#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponent.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> CounterComponentConfig::Create(EntityInitContext&) const {
    // The counter keeps a pointer to this object and reads Count again at each Restore.
    return std::make_unique<CounterComponent>(*this);
}

const TypeInfo& CounterComponentConfig::StaticType() {
    using C = CounterComponentConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("CounterComponentConfig").Base<ComponentConfig>().Field("Count", &C::Count).Creatable();
    return info;
}

} // namespace Veltor::Tesk
