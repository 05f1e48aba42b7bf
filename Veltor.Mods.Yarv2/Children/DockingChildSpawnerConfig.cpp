/*
 * Declares the settings of the docking spawner to the rule system, checks them once the rules are
 * loaded and builds the component from them. RuleSetLoaded runs the checks on the content, Create
 * hands this config to a new DockingChildSpawner, and StaticType names the fields that content may
 * set.
 */
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

namespace Veltor::Yarv2 {

// Goes straight to ConditionalComponentConfig instead of the direct base, ChildSpawnerConfig, so
// Validate and the child type check have to be called here. The check asks for
// ReturningChildLinkConfig on the child types, the link that DockingEntry points to.
void DockingChildSpawnerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate(owner.Name);
    ChildSpawning::CheckChildTypes(
        rules, owner.Name, ChildTypes,
        [](const EntityDescriptor& child) { return child.HasConfig<ReturningChildLinkConfig>(); },
        "ReturningChildLinkConfig");
}

// The component keeps the bare pointer to this config, so the config must outlive it.
std::unique_ptr<Object> DockingChildSpawnerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<DockingChildSpawner>(this, context.Entity());
}

// Each StateFlagNameField marker belongs to the field named just before it, so a field and its
// marker must move together.
const TypeInfo& DockingChildSpawnerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DockingChildSpawnerConfig>("DockingChildSpawnerConfig")
                                      .Base<ChildSpawnerConfig>()
                                      .Field("LaunchingFlag", &DockingChildSpawnerConfig::LaunchingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("DockedFlag", &DockingChildSpawnerConfig::DockedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("ReloadDelay", &DockingChildSpawnerConfig::ReloadDelay)
                                      .Field("LaunchingFlagTicks", &DockingChildSpawnerConfig::LaunchingFlagTicks)
                                      .Field("RepairOnDock", &DockingChildSpawnerConfig::RepairOnDock)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
