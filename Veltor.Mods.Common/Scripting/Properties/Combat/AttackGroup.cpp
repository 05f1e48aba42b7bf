/*
 * Passes a script's attack order to an entity's attack components and answers whether a target is
 * valid for the entity's owner. Both calls first put the target through the same requirement, then
 * wrap it as a command target and test it against the owner. They differ in what a failed test
 * does: the order only logs it and goes ahead, while the query returns it as its answer.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/AttackGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The order of this list is the order in which the components are later told to attack.
AttackGroup::AttackGroup(ScriptContext& context, SimEntity& self) : EntityScriptProperties(context, self) {
    for (AttackComponent& attack : self.All<AttackComponent>()) attacks_.push_back(&attack);
}

std::unique_ptr<AttackGroup> AttackGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<AttackGroup>(context, self);
}

void AttackGroup::AttackEntity(SimEntity* subject, bool allowMove, bool forced) {
    SimEntity& target = RequireScriptTarget(subject);
    SimEntity& self = Self();
    // Takes shared ownership through shared_from_this, so the target must already be held by a
    // shared pointer; an entity living outside one would throw here.
    const CommandTarget aim = CommandTarget::Entity(target.shared_from_this());
    if (!aim.IsValidFor(self.Owner()))
        WriteLogLine(ScriptContext::LogChannel,
                     fmt::format("{} is not a valid target for {}; the attack is ordered anyway.", target.ToString(),
                                 self.ToString()));
    // An entity without a visibility rule of its own is seen by everyone.
    if (target.GetOrDefault<DefaultVisibility>() != nullptr && !target.IsVisibleTo(self.Owner()))
        WriteLogLine(ScriptContext::LogChannel,
                     fmt::format("{} is not visible to {}; the attack is ordered anyway.", target.ToString(),
                                 self.Owner() != nullptr ? self.Owner()->ToString() : std::string("nobody")));
    // Reached whatever the two tests above found, so one call can log both warnings and still give
    // the order. All components get the same aim and flags, and what they do with them is not
    // reported back to the script.
    for (AttackComponent* attack : attacks_)
        attack->AttackTarget(aim, AttackSource::Command, true, allowMove, forced, std::nullopt);
}

// Runs the same owner test as AttackEntity, but neither its visibility test nor any question to
// the attack components, so true does not promise that one of them will act on an order.
bool AttackGroup::CanAttackEntity(SimEntity* target) const {
    return CommandTarget::Entity(RequireScriptTarget(target).shared_from_this()).IsValidFor(Self().Owner());
}

const TypeInfo& AttackGroup::StaticType() {
    using T = AttackGroup;
    // The defaults exist for scripts only: a call with just the target means allowMove true and
    // forced false, while C++ callers must pass all three arguments.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("AttackGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{
                "AttackEntity",
                "Attacks the target, moving to reach it when allowed; forced attacks targets it would not pick itself."})
            .Marker(FieldDocumentationText{"CanAttackEntity", "Whether it can attack the target."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<AttackComponentConfig>())
            .Method("AttackEntity", &T::AttackEntity,
                    {Param("target"), Param("allowMove", true), Param("forced", false)})
            .Method("CanAttackEntity", &T::CanAttackEntity, {Param("target")});
    return info;
}

} // namespace Veltor::Common
