/*
 * Lets a script send an entity to mend a target. The MendCommand components are collected at
 * construction, and ApproachWithFirstConfig builds a MendAction from the config of the first one
 * and queues it. Further components are stored but play no part in the order.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredApproachGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/HostServices/MendAction.h"
#include "Veltor.Mods.Common/HostServices/MendCommand.h"
#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {

ConfiguredApproachGroup::ConfiguredApproachGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self) {
    // The pointers are not owned. An entity without a MendCommand leaves the list empty instead of
    // failing.
    for (const MendCommand& mender : self.All<MendCommand>()) menders_.push_back(&mender);
}

std::unique_ptr<ConfiguredApproachGroup> ConfiguredApproachGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ConfiguredApproachGroup>(context, self);
}

void ConfiguredApproachGroup::ApproachWithFirstConfig(SimEntity* target) {
    SimEntity& to = RequireScriptTarget(target);
    // Tested after the target, so a nil target raises its error even when there is nothing to mend
    // with, and before front, which must not be called on an empty list.
    if (menders_.empty()) return;
    // One config supplies both the line colour and the settings passed to the action, so the two
    // cannot come from different components.
    const MendCommandConfig& config = menders_.front()->Config();
    Self().QueueAction(true, std::make_shared<MendAction>(Self(), CommandTarget::Entity(to.shared_from_this()),
                                                          config.LineColour, config));
}

const TypeInfo& ConfiguredApproachGroup::StaticType() {
    using T = ConfiguredApproachGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ConfiguredApproachGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"ApproachWithFirstConfig", "Goes to the target to mend it."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<MendCommandConfig>())
            .Method("ApproachWithFirstConfig", &T::ApproachWithFirstConfig, {Param("target")});
    return info;
}

} // namespace Veltor::Common
