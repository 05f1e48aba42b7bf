/*
 * Lets a script order an entity to carry out its configured action on a target. The constructor
 * collects the entity's ConfiguredActionIssuer components, and IssueConfiguredAction has the first
 * of them create the action, which goes onto the entity's queue. Having no issuer is no error
 * here: the group is still made, and the order does nothing.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ConfiguredActionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuer.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuerConfig.h"
#include "Veltor.Mods.Common/Commands/LargeTargetAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {

ConfiguredActionGroup::ConfiguredActionGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self) {
    // Keeps plain pointers to components the group does not own. The list is filled only here, and
    // its order decides which issuer is used.
    for (const ConfiguredActionIssuer& issuer : self.All<ConfiguredActionIssuer>()) issuers_.push_back(&issuer);
}

std::unique_ptr<ConfiguredActionGroup> ConfiguredActionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ConfiguredActionGroup>(context, self);
}

void ConfiguredActionGroup::IssueConfiguredAction(SimEntity* target) {
    // Comes before the test for issuers, so a nil target is an error even for an entity that has
    // none.
    SimEntity& to = RequireScriptTarget(target);
    // Calling front on an empty vector is undefined, so this must stay ahead of the call below.
    if (issuers_.empty()) return;
    Self().QueueAction(
        true, issuers_.front()->CreateAction(Self(), CommandTarget::Entity(to.shared_from_this()), std::nullopt));
}

const TypeInfo& ConfiguredActionGroup::StaticType() {
    using T = ConfiguredActionGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ConfiguredActionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"IssueConfiguredAction", "Carries out its configured action on the target."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ConfiguredActionIssuerConfig>())
            .Method("IssueConfiguredAction", &T::IssueConfiguredAction, {Param("target")});
    return info;
}

} // namespace Veltor::Common
