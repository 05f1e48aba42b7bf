#pragma once

// The global table through which map scripts point a player at a place
// with a timed highlight: an entry of the world's highlight list, shown only
// in the given participant's view; a world without the list shows none.
// Game thread only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TimedHighlightList;

class ScriptHighlightGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptHighlightGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptHighlightGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // A highlight of the colour (32-bit ARGB) at the position for the
    // duration, shown while the world is seen through the participant's
    // eyes. NullReferenceError without a participant.
    void AddHighlight(ParticipantObject* participant, Int3Position position, int32_t colour, int32_t duration);

    // The world entity's highlight list; null without one.
    static TimedHighlightList* WorldHighlightList(const ScriptContext& context);
    // Holds while the world is seen through the participant's eyes.
    static std::function<bool()> SeenBy(const SimulationWorld& world, const ParticipantObject& participant);

private:
    TimedHighlightList* highlights_ = nullptr;
};

} // namespace Veltor::Common
