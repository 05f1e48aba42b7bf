/*
 * Gives scripts read and write access to the counter on a participant's own entity. The counter is
 * looked up once during construction, which fails without one, and reads and writes then go
 * straight through the stored pointer.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantValueGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounter.h"
#include "Veltor.Mods.Common/Debug/ParticipantCounterConfig.h"

namespace Veltor::Common {
namespace {

// A participant without an entity and an entity without a counter end in the same error. The
// result is never null.
ParticipantCounter* RequireCounter(const ParticipantObject& participant) {
    const SimEntity* own = participant.ParticipantEntity();
    ParticipantCounter* counter = own != nullptr ? own->GetOrDefault<ParticipantCounter>() : nullptr;
    if (counter == nullptr) throw NullReferenceError(participant.ToString() + " keeps no counter.");
    return counter;
}

} // namespace

// The lookup throws inside the initialiser list, so no group exists with a null counter_ and the
// accessors need no check. The pointer is borrowed, not owned.
ParticipantValueGroup::ParticipantValueGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), counter_(RequireCounter(participant)) {}

std::unique_ptr<ParticipantValueGroup> ParticipantValueGroup::Make(ScriptContext& context,
                                                                   ParticipantObject& participant) {
    return std::make_unique<ParticipantValueGroup>(context, participant);
}

int32_t ParticipantValueGroup::Value() const { return counter_->Value(); }

// The value is passed on as given, negative numbers included; no range is applied here.
void ParticipantValueGroup::SetValue(int32_t value) { counter_->SetValue(value); }

const TypeInfo& ParticipantValueGroup::StaticType() {
    using T = ParticipantValueGroup;
    // Value is registered with a setter as well as a getter, which is what lets scripts assign to
    // it.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ParticipantValueGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"Value", "The counter of its own entity; setting it changes the counter."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ParticipantCounterConfig>())
            .Property("Value", &T::Value, &T::SetValue);
    return info;
}

} // namespace Veltor::Common
