/*
 * Gives map scripts the table "Highlight", whose one function adds a timed entry to the highlight
 * list on the world entity. Each entry carries a predicate that ties it to one participant's view.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHighlightGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include <utility>

namespace Veltor::Common {

namespace {

ParticipantObject& RequireHighlightParticipant(ParticipantObject* participant) {
    if (participant == nullptr) throw NullReferenceError("A highlight needs a participant.");
    return *participant;
}

} // namespace

TimedHighlightList* ScriptHighlightGlobals::WorldHighlightList(const ScriptContext& context) {
    const SimEntity* world = context.World().WorldEntity();
    // A missing world entity and a missing list both give null, which AddHighlight takes as
    // nothing to show.
    return world != nullptr ? world->GetOrDefault<TimedHighlightList>() : nullptr;
}

std::function<bool()> ScriptHighlightGlobals::SeenBy(const SimulationWorld& world,
                                                     const ParticipantObject& participant) {
    // Compares addresses at each call, so the answer follows a change of viewer. The function
    // holds plain pointers: the world and the participant must outlive it.
    return [world = &world, participant = &participant] { return world->ViewingParticipant() == participant; };
}

// The list is looked up once, so it must be on the world entity before this table is made.
ScriptHighlightGlobals::ScriptHighlightGlobals(ScriptContext& context)
    : ScriptGlobalTable(context), highlights_(WorldHighlightList(context)) {}

std::unique_ptr<ScriptHighlightGlobals> ScriptHighlightGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptHighlightGlobals>(context);
}

void ScriptHighlightGlobals::AddHighlight(ParticipantObject* participant, Int3Position position, int32_t colour,
                                          int32_t duration) {
    // Checked before the list, so a missing participant raises even in a world that shows no
    // highlights.
    ParticipantObject& viewer = RequireHighlightParticipant(participant);
    if (highlights_ == nullptr) return;
    // Scripts pass the colour as a signed number and the cast keeps its bits: -65536 becomes
    // 0xFFFF0000, opaque red.
    highlights_->Add(SeenBy(Context().World(), viewer), position, ArgbColor(static_cast<uint32_t>(colour)), duration);
}

const TypeInfo& ScriptHighlightGlobals::StaticType() {
    using T = ScriptHighlightGlobals;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptHighlightGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "AddHighlight",
                "Highlights the position in the colour (32-bit ARGB) for the duration, for the participant's eyes."})
            .Marker(ScriptGlobalNameMarker{"Highlight"})
            .PublicConstructor(&T::Make)
            .Method("AddHighlight", &T::AddHighlight,
                    {Param("participant"), Param("position"), Param("colour"), Param("duration")});
    return info;
}

} // namespace Veltor::Common
