/*
 * Decides whether a pair of entities is accepted by asking the acceptance filters found among the
 * entity's own components. OnCreated gathers the filters, so Accepts only walks a ready list, and
 * one filter that agrees is enough.
 */
#include "Veltor.Mods.Common/Components/AcceptanceGate.h"

#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Components/FilteredAcceptor.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> AcceptanceGateConfig::Create(EntityInitContext&) const {
    return std::make_unique<AcceptanceGate>(this);
}

const TypeInfo& AcceptanceGateConfig::StaticType() {
    using C = AcceptanceGateConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AcceptanceGateConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("GateArea", &C::GateArea)
                                      .Field("GateFlag", &C::GateFlag)
                                      .Creatable();
    return info;
}

void AcceptanceGate::OnCreated(SimEntity& entity) {
    filters_.clear();
    // Each filter is kept together with its component object, because the enabled test takes the
    // object and the question goes to the interface.
    for (const std::unique_ptr<Object>& component : entity.Components())
        if (const FilteredAcceptor* filter = TypeCast<FilteredAcceptor>(component.get()))
            filters_.emplace_back(filter, component.get());
    ConditionalComponentOf::OnCreated(entity);
}

bool AcceptanceGate::Accepts(const SimEntity& value, const SimEntity& other) const {
    // The gate's own state comes first, so a disabled gate refuses even when there are no filters
    // or the other entity has the override.
    if (IsDisabled()) return false;
    if (filters_.empty()) return true;
    const EntityDescriptor* kind = other.Descriptor();
    // A living entity whose kind has the override config skips the filters; a dead one is still
    // judged by them.
    if (!other.IsDead() && kind != nullptr && kind->HasConfig<FilteredAcceptorOverride>()) return true;
    return std::any_of(filters_.begin(), filters_.end(), [&](const auto& filter) {
        return !IsComponentEnabled(*filter.second) || filter.first->Accepts(value, other.Owner());
    });
}

const TypeInfo& AcceptanceGate::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AcceptanceGate>("AcceptanceGate").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
