/*
 * Opens a participant's objective list to scripts, which address each entry by the index they got
 * when adding it. The constructor finds the list on the participant's own entity and notes which
 * victory rules the world uses. Adding goes straight to the list, while marking and reading first
 * pass through one bounds check that turns a bad index into a script error. The noted rules serve
 * only the question of whether the participant still owns anything that counts.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ObjectivesGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Participants/IndexedEntry.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Participants/VictoryRulesSource.h"

namespace Veltor::Common {
namespace {

// A participant may have no entity of its own; that case and an entity without a list end in the
// same error.
IndexedEntryList* RequireObjectives(const ParticipantObject& participant) {
    const SimEntity* own = participant.ParticipantEntity();
    IndexedEntryList* list = own != nullptr ? own->GetOrDefault<IndexedEntryList>() : nullptr;
    if (list == nullptr) throw NullReferenceError(participant.ToString() + " keeps no objectives.");
    return list;
}

// The first rules source found on the world's entity decides. Without a world entity or a source
// the answer is false.
bool AlternativeRulesOf(const SimulationWorld& world) {
    if (const SimEntity* own = world.WorldEntity())
        for (const VictoryRulesSource& rules : own->All<VictoryRulesSource>()) return rules.AlternativeVictoryRules();
    return false;
}

} // namespace

// The victory rules are read once here, so a later change to them does not reach a group that
// already exists.
ObjectivesGroup::ObjectivesGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), list_(RequireObjectives(participant)),
      countAll_(AlternativeRulesOf(participant.World())) {}

std::unique_ptr<ObjectivesGroup> ObjectivesGroup::Make(ScriptContext& context, ParticipantObject& participant) {
    return std::make_unique<ObjectivesGroup>(context, participant);
}

// The one place where an index is checked. With three entries, 0 to 2 pass, while -1 and 3 throw.
// The negative test comes before the cast, which would turn -1 into a huge unsigned number. The
// reference points at the list's own entry; the readers below copy out of it at once and do not
// keep it.
const IndexedEntry& ObjectivesGroup::EntryAt(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= list_->Entries().size())
        throw ScriptError("There is no objective with that index.");
    return list_->Entries()[static_cast<std::size_t>(index)];
}

// The type is free text and independent of the required flag: nothing here ties one to the other.
// Only the two shorthands below pair them in a fixed way.
int32_t ObjectivesGroup::AddObjective(const std::string& description, const std::string& type, bool required) {
    return list_->Insert(Participant(), description, type, required, false);
}

// Pairs the primary type text with required set to true; the secondary shorthand pairs its text
// with false. The text is copied into a string because AddObjective takes one and the constant is
// a view.
int32_t ObjectivesGroup::AddPrimaryObjective(const std::string& description) {
    return AddObjective(description, std::string(PrimaryType), true);
}

int32_t ObjectivesGroup::AddSecondaryObjective(const std::string& description) {
    return AddObjective(description, std::string(SecondaryType), false);
}

void ObjectivesGroup::MarkCompleted(int32_t index) {
    // Called only for its throw, with the entry itself unused: a bad index must stop here, before
    // the list is asked to change anything.
    EntryAt(index);
    list_->MarkCompleted(Participant(), index);
}

void ObjectivesGroup::MarkFailed(int32_t index) {
    // The same guard as in MarkCompleted.
    EntryAt(index);
    list_->MarkFailed(Participant(), index);
}

// An entry holds a single state, so this and IsFailed are never both true. A completed objective
// that later fails answers false here from then on.
bool ObjectivesGroup::IsCompleted(int32_t index) const { return EntryAt(index).State == IndexedEntry::Completed; }

bool ObjectivesGroup::IsFailed(int32_t index) const { return EntryAt(index).State == IndexedEntry::Failed; }

// Returns a copy, so the script's text does not depend on the list staying unchanged.
std::string ObjectivesGroup::ObjectiveDescription(int32_t index) const { return EntryAt(index).Text; }

std::string ObjectivesGroup::ObjectiveTypeText(int32_t index) const { return EntryAt(index).Kind; }

// Counts afresh at each reading, but under the rules noted at construction.
bool ObjectivesGroup::HasNoCountedEntities() const { return HasNoQualifyingEntities(Participant(), countAll_); }

const TypeInfo& ObjectivesGroup::StaticType() {
    using T = ObjectivesGroup;
    // The default for required exists only for scripts; C++ callers must pass it. A script that
    // calls AddObjective with the type Secondary and no third argument therefore gets a required
    // objective, unlike one from AddSecondaryObjective.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ObjectivesGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{
                "AddObjective", "Adds an objective of the description and type, primary or not; gives its index."})
            .Marker(FieldDocumentationText{"AddPrimaryObjective",
                                           "Adds a primary objective of the description; gives its index."})
            .Marker(FieldDocumentationText{"AddSecondaryObjective",
                                           "Adds a secondary objective of the description; gives its index."})
            .Marker(FieldDocumentationText{"MarkCompleted", "Marks the objective of the index completed."})
            .Marker(FieldDocumentationText{"MarkFailed", "Marks the objective of the index failed."})
            .Marker(FieldDocumentationText{"IsCompleted", "Whether the objective of the index is completed."})
            .Marker(FieldDocumentationText{"IsFailed", "Whether the objective of the index has failed."})
            .Marker(FieldDocumentationText{"ObjectiveDescription", "The description of the objective of the index."})
            .Marker(FieldDocumentationText{"ObjectiveTypeText", "The type of the objective of the index."})
            .Marker(
                FieldDocumentationText{"HasNoCountedEntities", "Whether it owns nothing that keeps it in the match."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<IndexedEntryListConfig>())
            .Method("AddObjective", &T::AddObjective, {Param("description"), Param("type"), Param("required", true)})
            .Method("AddPrimaryObjective", &T::AddPrimaryObjective, {Param("description")})
            .Method("AddSecondaryObjective", &T::AddSecondaryObjective, {Param("description")})
            .Method("MarkCompleted", &T::MarkCompleted, {Param("index")})
            .Method("MarkFailed", &T::MarkFailed, {Param("index")})
            .Method("IsCompleted", &T::IsCompleted, {Param("index")})
            .Method("IsFailed", &T::IsFailed, {Param("index")})
            .Method("ObjectiveDescription", &T::ObjectiveDescription, {Param("index")})
            .Method("ObjectiveTypeText", &T::ObjectiveTypeText, {Param("index")})
            .Property("HasNoCountedEntities", &T::HasNoCountedEntities);
    return info;
}

} // namespace Veltor::Common
