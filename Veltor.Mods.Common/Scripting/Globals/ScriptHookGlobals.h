#pragma once

// The global table through which map scripts ask to be called back: on the
// trigger kinds of an entity, a participant or the world (kept by their
// ScriptEventHooks), when a group of entities has been killed or has left
// the world, when entities enter or leave cells or a circle, and after a
// delay. Arguments are checked, hooks components looked up and callbacks
// copied before anything is registered, so a failing call leaves nothing
// behind. A callback of this table's own closures that raises an error
// ends the scripts through its context instead of unwinding the world's
// entity index or frame-end tasks. Game thread only.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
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

class CellTriggers;
class ProximityTriggers;
class ScriptEventHooks;

class ScriptHookGlobals final : public ScriptGlobalTable {
public:
    explicit ScriptHookGlobals(ScriptContext& context);
    static std::unique_ptr<ScriptHookGlobals> Make(ScriptContext& context);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The entity's first hooks component; ScriptError naming the entity's
    // type when it has none.
    static ScriptEventHooks& HooksOf(SimEntity& entity);

    // At the end of this frame, adds an effect that calls the callback
    // without arguments once the delay has run out (0 behaves like 1), and
    // then lets go of it.
    void CallAfter(int32_t delayTicks, const ScriptValue& callback);

    // One member per trigger kind and subject: the callback goes to the
    // subject's hooks. ArgumentNullError for a missing subject.
    void OnPairEventA(SimEntity* entity, const ScriptValue& callback);
    void OnPairEventB(SimEntity* entity, const ScriptValue& callback);
    void OnIdle(SimEntity* entity, const ScriptValue& callback);
    void OnDamaged(SimEntity* entity, const ScriptValue& callback);
    void OnKilled(SimEntity* entity, const ScriptValue& callback);
    void OnProduced(SimEntity* entity, const ScriptValue& callback);
    void OnAnyProduced(const ScriptValue& callback);
    void OnParticipantWon(ParticipantObject* participant, const ScriptValue& callback);
    void OnParticipantLost(ParticipantObject* participant, const ScriptValue& callback);
    void OnObjectiveAdded(ParticipantObject* participant, const ScriptValue& callback);
    void OnObjectiveCompleted(ParticipantObject* participant, const ScriptValue& callback);
    void OnObjectiveFailed(ParticipantObject* participant, const ScriptValue& callback);
    void OnAddedToWorld(SimEntity* entity, const ScriptValue& callback);
    void OnRemovedFromWorld(SimEntity* entity, const ScriptValue& callback);
    void OnEntityEventA(SimEntity* entity, const ScriptValue& callback);
    void OnEntityEventB(SimEntity* entity, const ScriptValue& callback);
    void OnEntityEventE(SimEntity* entity, const ScriptValue& callback);
    void OnOwnerEventE(ParticipantObject* owner, const ScriptValue& callback);
    void OnEntityEventF(SimEntity* entity, const ScriptValue& callback);
    void OnWorldEventA(const ScriptValue& callback);

    // Group forms: each entity of the group (one named twice is one) is
    // awaited until its signal arrives. A call that ends a watch lets go
    // of the function, whether it returned or raised; a once-only watch
    // whose call raised stays armed.
    // Calls the callback once, on the kill that leaves none awaited.
    void WhenAllKilled(const std::optional<std::vector<SimEntity*>>& group, const ScriptValue& callback);
    // Once, with the entity killed first.
    void WhenFirstKilled(const std::optional<std::vector<SimEntity*>>& group, const ScriptValue& callback);
    // Each time the last awaited entity leaves the world; an entity of the
    // group that comes back is awaited again.
    void WhenAllLeave(const std::optional<std::vector<SimEntity*>>& group, const ScriptValue& callback);
    // Once, on the entity's first kill or event A.
    void WhenKilledOrEventA(SimEntity* entity, const ScriptValue& callback);
    // Once, when the last awaited entity is killed or raises event A (an
    // entity doing both counts once).
    void WhenAllKilledOrEventA(const std::optional<std::vector<SimEntity*>>& group, const ScriptValue& callback);

    // Area triggers of the world's entity index; the callback gets the
    // entity and the trigger's id. ScriptError when the world keeps no
    // triggers of that kind.
    int32_t OnEnterCells(const std::vector<PackedCell>& cells, const ScriptValue& callback);
    int32_t OnLeaveCells(const std::vector<PackedCell>& cells, const ScriptValue& callback);
    void RemoveCellTrigger(int32_t id);
    int32_t OnEnterProximity(Int3Position centre, WorldLength range, const ScriptValue& callback);
    int32_t OnLeaveProximity(Int3Position centre, WorldLength range, const ScriptValue& callback);
    void RemoveProximityTrigger(int32_t id);

    // Clearing takes effect at the end of the frame. ClearHooks takes a
    // kind's exact name; an unknown one is an ArgumentError, raised before
    // the entity is looked at.
    void ClearAllHooks(SimEntity* entity);
    void ClearHooks(SimEntity* entity, const std::string& kind);

private:
    void RegisterOnEntity(SimEntity* entity, int32_t kind, const ScriptValue& callback);
    void RegisterOnParticipant(ParticipantObject* participant, const char* parameter, int32_t kind,
                               const ScriptValue& callback);
    void RegisterOnWorld(int32_t kind, const ScriptValue& callback);
    int32_t AddCellTrigger(const std::vector<PackedCell>& cells, const ScriptValue& callback, bool onEnter);
    int32_t AddProximityTrigger(Int3Position centre, WorldLength range, const ScriptValue& callback, bool onEnter);

    CellTriggers* cellTriggers_ = nullptr;
    ProximityTriggers* proximityTriggers_ = nullptr;
};

} // namespace Veltor::Common
