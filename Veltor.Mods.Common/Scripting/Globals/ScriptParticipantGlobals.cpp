/*
 * Looks participants up in the world's own list on every call and keeps no state, so a script sees
 * the list as it stands at that moment.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptParticipantGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptFunction.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

ScriptParticipantGlobals::ScriptParticipantGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptParticipantGlobals> ScriptParticipantGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptParticipantGlobals>(context);
}

// A linear search that ends at the first match; an unknown name falls through to null, which the
// documentation marker promises to scripts as nil.
ParticipantObject* ScriptParticipantGlobals::ParticipantByName(const std::string& internalName) const {
    for (ParticipantObject* participant : Context().World().Participants())
        if (participant->InternalName() == internalName) return participant;
    return nullptr;
}

std::vector<ParticipantObject*> ScriptParticipantGlobals::Participants(const ScriptValue& filter) const {
    const std::vector<ParticipantObject*>& all = Context().World().Participants();
    // Without a filter the caller gets a copy of the world's list, so changing the result leaves
    // the world alone.
    if (filter.IsNil()) return all;
    // The predicate is a reference of its own to the script's function and has to be disposed on
    // both ways out.
    ScriptFunction predicate = ScriptFunction::CopyReference(filter);
    try {
        std::vector<ParticipantObject*> kept = FilteredByScript(all, &predicate);
        predicate.Dispose();
        return kept;
    } catch (...) {
        // An error in the filter still releases the reference before it travels on to the caller.
        predicate.Dispose();
        throw;
    }
}

const TypeInfo& ScriptParticipantGlobals::StaticType() {
    using T = ScriptParticipantGlobals;
    // Built once, on the first call. The nil default for filter is what lets a script call
    // Participants with no argument.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptParticipantGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"ParticipantByName",
                                           "The participant of the internal name; nil when there is none."})
            .Marker(FieldDocumentationText{
                "Participants", "The match's participants that the filter accepts (every one without a filter)."})
            .Marker(ScriptGlobalNameMarker{"Participant"})
            .PublicConstructor(&T::Make)
            .Method("ParticipantByName", &T::ParticipantByName, {Param("name")})
            .Method("Participants", &T::Participants, {Param("filter", ScriptValue())});
    return info;
}

} // namespace Veltor::Common
