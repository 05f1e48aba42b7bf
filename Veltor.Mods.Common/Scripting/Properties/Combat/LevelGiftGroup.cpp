/*
 * Lets a script send an entity to another one to give it levels. Construction gathers what the
 * order needs: the first level-giving config of the entity's type and its own experience levels,
 * and it throws when either is missing. ApproachToGiveLevel then checks the target and queues a
 * GiveLevelsAction built from both. The levels are not changed here; that is left to the queued
 * action.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/LevelGiftGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

#include <fmt/format.h>

namespace Veltor::Common {
namespace {

// Gives the first matching config and ignores further ones. An entity without a descriptor and one
// whose descriptor has no such config both reach the throw, so the result is never null.
const LevelUpTargetIssuerConfig* LevelGiftSettingsOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr)
        for (const LevelUpTargetIssuerConfig* config : descriptor->ConfigsOfType<LevelUpTargetIssuerConfig>())
            return config;
    throw NullReferenceError(entity.ToString() + " is of no type that gives levels.");
}

ExperienceLevels* RequireLevels(const SimEntity& entity) {
    ExperienceLevels* levels = entity.GetOrDefault<ExperienceLevels>();
    if (levels == nullptr) throw NullReferenceError(entity.ToString() + " has no experience levels.");
    return levels;
}

} // namespace

// Members are initialised in the order the class declares them, settings_ before levels_, so an
// entity that lacks both is reported as being of no type that gives levels.
LevelGiftGroup::LevelGiftGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), settings_(LevelGiftSettingsOf(self)), levels_(RequireLevels(self)) {}

std::unique_ptr<LevelGiftGroup> LevelGiftGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<LevelGiftGroup>(context, self);
}

void LevelGiftGroup::ApproachToGiveLevel(SimEntity* target) {
    SimEntity& to = RequireScriptTarget(target);
    const ExperienceLevels* theirs = to.GetOrDefault<ExperienceLevels>();
    if (theirs == nullptr) throw ScriptError(fmt::format("{} has no experience levels to be given.", to.ToString()));
    // A target at level 3 of 3 ends the call without an error, unlike one without levels. At 1 of
    // 3 the order goes ahead.
    if (theirs->Level() == theirs->LevelCount()) return;
    // The giver's level and LevelUpValue are read now, when the order is given, not on arrival.
    // shared_from_this needs a target that is already owned by a shared_ptr.
    Self().QueueAction(true, std::make_shared<GiveLevelsAction>(Self(), CommandTarget::Entity(to.shared_from_this()),
                                                                levels_->Level(), settings_->LevelUpValue, 0));
}

const TypeInfo& LevelGiftGroup::StaticType() {
    using T = LevelGiftGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("LevelGiftGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"ApproachToGiveLevel", "Goes to the target and gives it a level."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<LevelUpTargetIssuerConfig>())
            .Marker(RequiresComponent<ExperienceLevelsConfig>())
            .Method("ApproachToGiveLevel", &T::ApproachToGiveLevel, {Param("target")});
    return info;
}

} // namespace Veltor::Common
