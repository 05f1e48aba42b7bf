/*
 * Checks while the rules load that the entity type also has a spawner configuration of either
 * kind, and creates the component that grants the flag.
 */
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranterConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Children/ChildFlagGranter.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void ChildFlagGranterConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // An owner without a descriptor passes unchecked, as it offers no configurations to look
    // through. One of the two spawner kinds is enough.
    if (owner.Descriptor != nullptr && !owner.Descriptor->HasConfig<ChildSpawnerConfig>() &&
        !owner.Descriptor->HasConfig<OffsetChildSpawnerConfig>())
        throw ContentError(fmt::format("The child flag granter of '{}' needs a child spawner.", owner.Name));
}

std::unique_ptr<Object> ChildFlagGranterConfig::Create(EntityInitContext&) const {
    // The component receives a pointer to this configuration and reads GrantedFlag through it at
    // each grant, so the configuration must outlive it.
    return std::make_unique<ChildFlagGranter>(this);
}

const TypeInfo& ChildFlagGranterConfig::StaticType() {
    using C = ChildFlagGranterConfig;
    // The marker comes right after GrantedFlag because it describes the field named before it.
    static const TypeInfo& info = TypeInfo::Describe<C>("ChildFlagGranterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("GrantedFlag", &C::GrantedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
