/*
 * Gives a script access to an entity's experience: points, level and level count to read, points
 * and whole levels to grant. The calls forward to the one component found at construction and keep
 * no copy of its numbers, so a read after a grant shows the component's current state.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/ExperienceGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"

namespace Veltor::Common {

// The lookup gives null for an entity without the component, and the throw then stops the object
// from coming into being. That is why the other methods use levels_ without a check; removing this
// test would leave them dereferencing null.
ExperienceGroup::ExperienceGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), levels_(self.GetOrDefault<ExperienceLevels>()) {
    if (levels_ == nullptr) throw NullReferenceError(self.ToString() + " has no experience levels.");
}

std::unique_ptr<ExperienceGroup> ExperienceGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ExperienceGroup>(context, self);
}

int32_t ExperienceGroup::ExperiencePoints() const { return levels_->Points(); }

int32_t ExperienceGroup::Level() const { return levels_->Level(); }

int32_t ExperienceGroup::LevelCount() const { return levels_->LevelCount(); }

bool ExperienceGroup::CanGainLevel() const { return levels_->CanGainLevel(); }

// The amount is handed on as it is, zero and negative values included, so the component alone
// decides what they do.
void ExperienceGroup::GainExperience(int32_t amount, bool silent) { levels_->GainPoints(amount, silent); }

void ExperienceGroup::GainLevels(int32_t count, bool silent) {
    // A count of 0 or -2 is ignored without an error, so this call never asks the component for
    // fewer than one level. There is no upper check against LevelCount here: a count of 50 is
    // passed on as 50.
    if (count < 1) return;
    levels_->GainLevels(count, silent);
}

const TypeInfo& ExperienceGroup::StaticType() {
    using T = ExperienceGroup;
    // The four reads are properties and the two grants are methods. A script that leaves out
    // silent gets false, so the sound and effects play unless it asks otherwise. The documentation
    // entries refer to members by the same strings as the bindings below, so a renamed member
    // needs both changed.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ExperienceGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"ExperiencePoints", "Its experience points."})
            .Marker(FieldDocumentationText{"Level", "Its experience level, 0 for the first."})
            .Marker(FieldDocumentationText{"LevelCount", "How many experience levels it can reach."})
            .Marker(FieldDocumentationText{"CanGainLevel", "Whether it can still rise a level."})
            .Marker(FieldDocumentationText{
                "GainExperience",
                "Gives it the experience points; silent rises without the level's sound and effects."})
            .Marker(FieldDocumentationText{
                "GainLevels", "Raises it by the count of levels; silent rises without the levels' sound and effects."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ExperienceLevelsConfig>())
            .Property("ExperiencePoints", &T::ExperiencePoints)
            .Property("Level", &T::Level)
            .Property("LevelCount", &T::LevelCount)
            .Property("CanGainLevel", &T::CanGainLevel)
            .Method("GainExperience", &T::GainExperience, {Param("amount"), Param("silent", false)})
            .Method("GainLevels", &T::GainLevels, {Param("count"), Param("silent", false)});
    return info;
}

} // namespace Veltor::Common
