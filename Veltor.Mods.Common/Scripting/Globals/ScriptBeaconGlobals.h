#pragma once

// The global table through which map scripts place a participant's beacon:
// an animated marker its side sees, with an optional timed highlight in the
// participant's view (see ScriptHighlightGlobals). Game thread only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class TimedHighlightList;

class ScriptBeaconGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptBeaconGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptBeaconGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // At the end of the frame a beacon of the participant's look enters the
    // world for the duration (where the world is shown: without sprite
    // sequences there is nothing to draw it with); with showHighlight, a
    // highlight in the participant's colour for as long. ScriptError when
    // the participant's side has no BeaconConfig; NullReferenceError
    // without a participant.
    void PlaceBeacon(ParticipantObject* participant, Int3Position position, int32_t duration, bool showHighlight);

private:
    TimedHighlightList* highlights_ = nullptr;
};

} // namespace Veltor::Common
