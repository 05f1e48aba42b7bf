/*
 * Describes the counter to the type system, with its current count as a synced property that can
 * be read and set.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponent.h"

namespace Veltor::Tesk {

const TypeInfo& CounterComponent::StaticType() {
    using C = CounterComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("CounterComponent")
                                      .Interface<SyncedComponent>()
                                      .Property("CurrentCount", &C::CurrentCount, &C::SetCurrentCount)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
