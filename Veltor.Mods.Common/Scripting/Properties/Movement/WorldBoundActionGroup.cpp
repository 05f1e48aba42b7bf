/*
 * Queues an entity's return to the link it is bound to. The call first gathers what the action
 * needs, a link, a ground mover and the world's cell claims, and throws at the first one that is
 * absent. Nothing is looked up at construction, so a group can exist for an entity that fails
 * these checks, and each call judges the entity as it is then.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/WorldBoundActionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WorldBoundLinkHolder.h"
#include "Veltor.Mods.Common/Movement/Cells/KeyedEntityRegistry.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<WorldBoundActionGroup> WorldBoundActionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<WorldBoundActionGroup>(context, self);
}

void WorldBoundActionGroup::QueueWorldBoundAction() {
    SimEntity& self = Self();
    const WorldBoundLinkHolder* link = nullptr;
    // The first holder wins; further ones on the same entity are ignored.
    for (const WorldBoundLinkHolder& holder : self.All<WorldBoundLinkHolder>()) {
        link = &holder;
        break;
    }
    if (link == nullptr)
        throw ScriptError(fmt::format("{} is bound to no link, so it has no place to return to.", self.ToString()));
    // The mover is only tested for here and not passed on, unlike the link and the claims.
    if (GroundMover::Of(self) == nullptr)
        throw ScriptError(fmt::format("{} has no ground mover to return to its link with.", self.ToString()));
    const KeyedEntityRegistry* claims = KeyedEntityRegistry::Of(self.World());
    if (claims == nullptr)
        throw ScriptError(
            fmt::format("The world of {} keeps no cell claims, which a return to a link needs.", self.ToString()));
    // This comes last because the link and the claims are dereferenced here, and because an
    // earlier throw must leave the chain as it was. The settings come from the same link that the
    // action is given.
    self.QueueAction(true, std::make_shared<WorldBoundAction>(self, *link, *claims, link->BoundSettings(), false));
}

const TypeInfo& WorldBoundActionGroup::StaticType() {
    using T = WorldBoundActionGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("WorldBoundActionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"QueueWorldBoundAction", "Queues its action of leaving along its link."})
            .PublicConstructor(&T::Make)
            .Method("QueueWorldBoundAction", &T::QueueWorldBoundAction);
    return info;
}

} // namespace Veltor::Common
