#pragma once

// The global table through which map scripts bring reinforcements into a
// running match: entities that enter at a cell one after another and walk
// a path, or a transport that enters with passengers, drops them and
// leaves. Every type name is resolved and every callback copied before
// anything is created, so a failing call leaves nothing behind. The
// callbacks the entities' actions call end the scripts on an error instead
// of unwinding the entity's tick. Game thread only.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Scripting/ScriptValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class ParticipantObject;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class ScriptReinforcementGlobals final : public ScriptGlobalTable {
public:
    // The facing a reinforcement falls back on when its first two cells
    // give none.
    static constexpr TurnAngle DefaultFacing{384};
    // How near each path cell a reinforcement's move takes it, in cells.
    static constexpr int32_t PathCellRange = 2;

    explicit ScriptReinforcementGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptReinforcementGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // A new entity of the type owned by the participant: at the entry cell
    // when one is given (a flyer at its cruise height over the cell's
    // centre), facing from the entry cell toward the next one when both
    // are given. Enters the world at the end of the frame when asked.
    // The unknown-type ScriptError; NullReferenceError without an owner.
    std::shared_ptr<SimEntity> CreateReinforcement(ParticipantObject* owner, const std::string& typeName,
                                                   bool addToWorld, std::optional<PackedCell> entry,
                                                   std::optional<PackedCell> next);
    // Queues the move of the entity's mover to within PathCellRange of the
    // cell; nothing for an entity without a mover.
    static void QueueMoveTo(SimEntity& entity, PackedCell cell);

    // One entity per type name, entering at the path's first cell `interval`
    // ticks after the one before (the first one tick after this frame),
    // then walking the rest of the path; the callback is called with each
    // entity once its moves are done. The entities, in the order of the
    // names. NullReferenceError without names, IndexOutOfRangeError for an
    // empty path.
    std::vector<SimEntity*> Reinforce(ParticipantObject* owner, const std::optional<std::vector<std::string>>& types,
                                      const std::vector<PackedCell>& path, int32_t interval,
                                      const ScriptValue& callback);
    // A transport that enters at the end of the frame with the passengers in
    // its hold (none without a hold) and follows the entry path. At its end
    // the arrival callback is called with the transport and the passengers;
    // without one a flyer flies within the drop range of the last cell and
    // the hold unloads everyone. Then the exit callback is called with the
    // transport; without one the transport follows the exit path, when
    // given, and leaves the world at its end. A table: [1] the transport,
    // [2] the passengers.
    ScriptValue ReinforceWithTransport(ParticipantObject* owner, const std::string& transportType,
                                       const std::optional<std::vector<std::string>>& passengerTypes,
                                       const std::vector<PackedCell>& entryPath,
                                       const std::optional<std::vector<PackedCell>>& exitPath,
                                       const ScriptValue& arrivalCallback, const ScriptValue& exitCallback,
                                       int32_t dropRange);
};

} // namespace Veltor::Common
