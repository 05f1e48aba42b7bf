/*
 * Tells whether a component's configured kinds overlap a set passed in by the caller, and
 * describes the component and its configuration to the type system.
 */
#include "Veltor.Mods.Common/Production/ReplaceableComponent.h"

namespace Veltor::Common {

std::unique_ptr<Object> ReplaceableComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ReplaceableComponent>(*this);
}

const TypeInfo& ReplaceableComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReplaceableComponentConfig>("ReplaceableComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Kinds", &ReplaceableComponentConfig::Kinds)
                                      .Creatable();
    return info;
}

// One shared kind is enough: Kinds {a, b} against {b, c} gives true at b, while an empty set on
// either side gives false.
bool ReplaceableComponent::ReplacedBy(const std::set<std::string>& kinds) const {
    // Checked first, so a disabled component refuses even matching kinds.
    if (IsDisabled()) return false;
    for (const std::string& kind : config_.Kinds)
        if (kinds.contains(kind)) return true;
    return false;
}

const TypeInfo& ReplaceableComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReplaceableComponent>("ReplaceableComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
