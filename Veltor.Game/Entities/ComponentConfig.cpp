/*
 * Supplies what a configuration class gets when it overrides nothing: a factory that refuses, and
 * ordering needs gathered from the markers on its class description. The queries start from the
 * virtual Type(), so this one implementation answers for a derived class out of that class's own
 * description.
 */
#include "Veltor.Game/Entities/ComponentConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

std::unique_ptr<Object> ComponentConfig::Create(EntityInitContext&) const {
    throw NotSupportedError(fmt::format("The configuration '{}' makes no component.", Type().Name()));
}

std::vector<const TypeInfo*> ComponentConfig::RequiredTypes() const {
    std::vector<const TypeInfo*> types;
    // The marker's Type is a function pointer, so the other class's description is first asked for
    // here, when the order is queried, and not while this class is being described.
    for (const DependsOnConfig* marker : Type().MarkersOf<DependsOnConfig>()) types.push_back(&marker->Type());
    return types;
}

std::vector<const TypeInfo*> ComponentConfig::OrderAfterTypes() const {
    std::vector<const TypeInfo*> types;
    for (const OrderAfterConfig* marker : Type().MarkersOf<OrderAfterConfig>()) types.push_back(&marker->Type());
    return types;
}

const TypeInfo& ComponentConfig::StaticType() {
    // The name is set from the rules key, not read from a child entry.
    static const TypeInfo& info =
        TypeInfo::Describe<ComponentConfig>("ComponentConfig")
            .Field("InstanceName", &ComponentConfig::InstanceName, FieldOptions::NotSerialized());
    return info;
}

} // namespace Veltor
