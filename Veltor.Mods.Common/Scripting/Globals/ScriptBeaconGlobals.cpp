/*
 * Carries out the Beacon table's one script call and describes it to the type system. PlaceBeacon
 * finds the look through the participant's entity, builds the sprite effect at once and leaves its
 * entry into the world to a frame-end task, then adds the highlight directly to a list. That list
 * is looked up once, in the constructor, and shared by later calls.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptBeaconGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Scripting/Globals/BeaconConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptHighlightGlobals.h"

#include <utility>

namespace Veltor::Common {

// The highlight list is held as a plain pointer, not owned, and may be null; PlaceBeacon tests it
// before use. It has to outlive this table.
ScriptBeaconGlobals::ScriptBeaconGlobals(ScriptContext& context)
    : ScriptGlobalTable(context), highlights_(ScriptHighlightGlobals::WorldHighlightList(context)) {}

std::unique_ptr<ScriptBeaconGlobals> ScriptBeaconGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptBeaconGlobals>(context);
}

void ScriptBeaconGlobals::PlaceBeacon(ParticipantObject* participant, Int3Position position, int32_t duration,
                                      bool showHighlight) {
    // Must come before the dereference below, since a reference bound through a null pointer is
    // undefined behaviour.
    if (participant == nullptr) throw NullReferenceError("A beacon needs a participant.");
    ParticipantObject& owner = *participant;
    const SimEntity* own = owner.ParticipantEntity();
    // The entity and its descriptor are tested in turn before the config is asked for. If either
    // is missing, look is null and the call ends in the same ScriptError as a side without the
    // config.
    const BeaconConfig* look = own != nullptr && own->Descriptor() != nullptr
                                   ? own->Descriptor()->GetConfigOrDefault<BeaconConfig>()
                                   : nullptr;
    // Thrown before anything is queued or listed, so a failed call leaves neither a beacon nor a
    // highlight behind.
    if (look == nullptr)
        throw ScriptError("This participant's side has no beacon configuration to place beacons with.");

    SimulationWorld& world = Context().World();
    // Without sequences this block alone is skipped; the highlight below is still added.
    if (const SequenceCache* sequences = ShownSequences(world)) {
        // A lambda that captured the unique_ptr itself could not be copied. The shared_ptr around
        // it makes the task copyable, with its copies sharing one effect.
        auto beacon = std::make_shared<std::unique_ptr<WorldEffect>>(std::make_unique<SpriteEffect>(
            owner, *sequences, position, duration, look->Palette, look->UsePlayerPalette, look->Image,
            look->LoopSequence, look->SecondLoopSequence, look->ArrivalSequence, 0));
        world.AddFrameEndTask([beacon](SimulationWorld& w) {
            // The move empties the shared pointer, so a repeated run would find null and add
            // nothing.
            if (*beacon != nullptr) w.AddEffect(std::move(*beacon));
        });
    }
    // The highlight shows in the views of the owner's allies (the owner's
    // own included), read each time the list is drawn.
    if (showHighlight && highlights_ != nullptr)
        highlights_->Add([world = &world, owner = &owner] { return owner->IsAlliedWith(world->ViewingParticipant()); },
                         position, owner.Colour(), duration);
}

const TypeInfo& ScriptBeaconGlobals::StaticType() {
    using T = ScriptBeaconGlobals;
    // A function-local static: the description is built on the first call and reused after that.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptBeaconGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{
                "PlaceBeacon",
                "Places a beacon of the participant at the position for the duration in ticks; with the flag, also a "
                "highlight in its colour."})
            .Marker(ScriptGlobalNameMarker{"Beacon"})
            .PublicConstructor(&T::Make)
            .Method("PlaceBeacon", &T::PlaceBeacon,
                    {Param("participant"), Param("position"), Param("duration"), Param("showHighlight", true)});
    return info;
}

} // namespace Veltor::Common
