/*
 * Creates entities for a script at the first cell of a path and sends them along it, either one
 * after another or as a transport with its load. Both script functions check the owner, path and
 * type names, then copy the callbacks, and make entities last, so that a failed check leaves
 * nothing behind. New entities start outside the world and are brought in through tasks run at the
 * end of the frame. Those tasks hold shared pointers, while scripts and result lists get plain
 * ones.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptReinforcementGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/RallyCellMove.h"
#include "Veltor.Mods.Common/Scripting/Globals/DelayedSpawnEffect.h"
#include "Veltor.Mods.Common/Scripting/Globals/GuardedScriptCallback.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/UnloadCargoAction.h"

#include <utility>

namespace Veltor::Common {
namespace {

ParticipantObject& RequireReinforcementOwner(ParticipantObject* owner) {
    if (owner == nullptr) throw NullReferenceError("Reinforcements need an owner.");
    return *owner;
}

// Asked for just when a height or facing has to be worked out, so a ground entity with a path of
// one cell gets by without a map.
const GridMap& ReinforcementMapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The world has no map to bring reinforcements onto.");
    return *map;
}

PackedCell FirstPathCell(const std::vector<PackedCell>& path) {
    if (path.empty()) throw IndexOutOfRangeError("A reinforcement path needs at least one cell.");
    return path.front();
}

// An empty result tells CreateReinforcement to set no facing, as a path of one cell gives no
// direction.
std::optional<PackedCell> SecondPathCell(const std::vector<PackedCell>& path) {
    if (path.size() < 2) return std::nullopt;
    return path[1];
}

ScriptValue ReinforcementValue(SimEntity& entity, ScriptContext& context) {
    return ScriptValueConversions::ToScriptValue(&entity, *context.Runtime(), &context);
}

ScriptValue ReinforcementValues(const std::vector<SimEntity*>& entities, ScriptContext& context) {
    return ScriptValueConversions::ToScriptValue(entities, *context.Runtime(), &context);
}

// The pointers are borrowed: they hold as long as something else, such as the vector passed in,
// keeps the entities.
std::vector<SimEntity*> PlainEntities(const std::vector<std::shared_ptr<SimEntity>>& entities) {
    std::vector<SimEntity*> plain;
    plain.reserve(entities.size());
    for (const auto& entity : entities) plain.push_back(entity.get());
    return plain;
}

} // namespace

ScriptReinforcementGlobals::ScriptReinforcementGlobals(ScriptContext& context) : ScriptGlobalTable(context) {}

std::unique_ptr<ScriptReinforcementGlobals> ScriptReinforcementGlobals::Make(ScriptContext& context) {
    return std::make_unique<ScriptReinforcementGlobals>(context);
}

// Collects the starting values, creates the entity and, with addToWorld, schedules its entry. The
// values must be complete before CreateEntity, which takes them all at once. The caller gets
// shared ownership.
std::shared_ptr<SimEntity> ScriptReinforcementGlobals::CreateReinforcement(ParticipantObject* owner,
                                                                           const std::string& typeName, bool addToWorld,
                                                                           std::optional<PackedCell> entry,
                                                                           std::optional<PackedCell> next) {
    SimulationWorld& world = Context().World();
    const EntityDescriptor& descriptor = ScriptEntityGlobals::RequireDescriptor(world, typeName);
    TypeIndexedSet values;
    values.Add(std::make_shared<OwnerInit>(RequireReinforcementOwner(owner)));
    if (entry) {
        values.Add(std::make_shared<LocationInit>(*entry));
        // An entity whose type has an AirMoverConfig starts in the air: the cell's centre is
        // raised by the cruise height. Others get the cell alone.
        if (const auto* flight = descriptor.GetConfigOrDefault<AirMoverConfig>()) {
            Int3Position centre = ReinforcementMapOf(world).CellCentre(*entry);
            centre.Z += flight->CruiseHeight;
            values.Add(std::make_shared<CenterPositionInit>(centre));
        }
        // The entity faces along the first step of its path. The step is measured from the zero
        // cell: entry 10,5 and next 12,5 give the facing from 0,0 to 2,0.
        if (next) {
            const PackedCell zero;
            values.Add(std::make_shared<FacingInit>(
                ReinforcementMapOf(world).FacingBetweenCells(zero, zero + (*next - *entry), DefaultFacing)));
        }
    }
    std::shared_ptr<SimEntity> entity = world.CreateEntity(false, typeName, values);
    // Entry waits for the end of the frame. The captured shared pointer keeps the entity until
    // then, and the check skips one that was disposed or put into the world in the meantime.
    if (addToWorld)
        world.AddFrameEndTask([entity](SimulationWorld& w) {
            if (!entity->Disposed() && !entity->InWorld()) w.AddEntity(*entity);
        });
    return entity;
}

void ScriptReinforcementGlobals::QueueMoveTo(SimEntity& entity, PackedCell cell) {
    // RallyCellMove may give no action for this entity; then nothing is queued and the journey
    // goes on with the next action.
    if (std::shared_ptr<EntityAction> move = RallyCellMove(entity, cell, PathCellRange, std::nullopt))
        entity.QueueAction(true, std::move(move));
}

// Makes all the entities at once but hands each to a DelayedSpawnEffect with its own delay. The
// script gets the whole list straight away, including entities that have not yet entered the
// world.
std::vector<SimEntity*> ScriptReinforcementGlobals::Reinforce(ParticipantObject* owner,
                                                              const std::optional<std::vector<std::string>>& types,
                                                              const std::vector<PackedCell>& path, int32_t interval,
                                                              const ScriptValue& callback) {
    if (!types) throw NullReferenceError("Reinforce needs an array of type names.");
    // Every check before the first entity is made: an unknown name among
    // several leaves none of them behind. A path without cells is an error
    // even for no names.
    const PackedCell entry = FirstPathCell(path);
    std::vector<SimEntity*> result;
    // No names end the call before the owner is looked at, so a null owner is no error here.
    if (types->empty()) return result;
    RequireReinforcementOwner(owner);
    for (const std::string& type : *types) (void)ScriptEntityGlobals::RequireDescriptor(Context().World(), type);
    // The copy is taken before anything is made, so a value that is no
    // function fails the call; each entity then gets a copy of its own,
    // let go of after its one call.
    std::shared_ptr<GuardedScriptCallback> first = GuardedScriptCallback::CopyOrNull(Context(), callback);

    // The entry cell is left out because the entities start there. FirstPathCell has already
    // refused an empty path, so begin() + 1 is valid; a path of one cell gives an empty rest.
    const std::vector<PackedCell> rest(path.begin() + 1, path.end());
    int32_t delay = 0;
    for (const std::string& type : *types) {
        // The first entity takes over the copy made for the check, and exchange clears it so that
        // later entities make their own. Sharing one would not work, since a copy serves a single
        // call.
        std::shared_ptr<GuardedScriptCallback> arrived =
            first != nullptr ? std::exchange(first, nullptr) : GuardedScriptCallback::CopyOrNull(Context(), callback);
        // Not added to the world here: the effect below receives the entity together with its
        // delay.
        std::shared_ptr<SimEntity> entity = CreateReinforcement(owner, type, false, entry, SecondPathCell(path));
        result.push_back(entity.get());
        std::shared_ptr<EntityAction> action;
        // With a nil callback the action stays null and the effect gets none.
        if (arrived != nullptr)
            action = std::make_shared<CallbackAction>([arrived](SimEntity& self) {
                arrived->CallOnce([&self](ScriptContext& context) {
                    return std::vector<ScriptValue>{ReinforcementValue(self, context)};
                });
            });
        // Everything is captured by value, because the loop changes delay and the locals are gone
        // when the task runs. The shared pointer carries the entity over to the effect.
        Context().World().AddFrameEndTask([entity, delay, rest, action](SimulationWorld& world) {
            world.AddEffect(std::make_unique<DelayedSpawnEffect>(entity, delay, rest, action));
        });
        // The first entity has delay 0. With three types and an interval of 25 the delays are 0,
        // 25 and 50.
        delay += interval;
    }
    return result;
}

// Queues the transport's whole trip in one go: the entry path, then the arrival callback or the
// unloading, then the exit callback or the exit path. The order of the QueueAction calls is the
// order of the trip, so steps must not be moved.
ScriptValue ScriptReinforcementGlobals::ReinforceWithTransport(
    ParticipantObject* owner, const std::string& transportType,
    const std::optional<std::vector<std::string>>& passengerTypes, const std::vector<PackedCell>& entryPath,
    const std::optional<std::vector<PackedCell>>& exitPath, const ScriptValue& arrivalCallback,
    const ScriptValue& exitCallback, int32_t dropRange) {
    SimulationWorld& world = Context().World();
    RequireReinforcementOwner(owner);
    const PackedCell entry = FirstPathCell(entryPath);
    (void)ScriptEntityGlobals::RequireDescriptor(world, transportType);
    // Passenger names are checked even when the transport turns out to have no hold to load them
    // into.
    if (passengerTypes)
        for (const std::string& type : *passengerTypes) (void)ScriptEntityGlobals::RequireDescriptor(world, type);
    // Both functions are copied before the transport exists, so a value that is no function fails
    // the call with nothing made.
    std::shared_ptr<GuardedScriptCallback> arrived = GuardedScriptCallback::CopyOrNull(Context(), arrivalCallback);
    std::shared_ptr<GuardedScriptCallback> left = GuardedScriptCallback::CopyOrNull(Context(), exitCallback);

    std::shared_ptr<SimEntity> transport =
        CreateReinforcement(owner, transportType, true, entry, SecondPathCell(entryPath));
    CargoHold* hold = transport->GetOrDefault<CargoHold>();
    std::vector<std::shared_ptr<SimEntity>> passengers;
    // Passengers are made outside the world and go straight into the hold. They get no facing, as
    // no next cell is passed. Without a hold none are made and the script receives an empty list.
    if (hold != nullptr && passengerTypes)
        for (const std::string& type : *passengerTypes) {
            std::shared_ptr<SimEntity> passenger = CreateReinforcement(owner, type, false, entry, std::nullopt);
            passengers.push_back(passenger);
            hold->Load(*passenger);
        }

    // Starts at 1 because the transport is created on cell 0: three cells queue two moves, a
    // single cell none.
    for (std::size_t i = 1; i < entryPath.size(); ++i) QueueMoveTo(*transport, entryPath[i]);

    if (arrived != nullptr) {
        // An arrival callback replaces the unloading, so the script then decides what happens to
        // the passengers. It receives the transport and the passenger list; the captured shared
        // pointers keep the passengers valid until the call.
        transport->QueueAction(true, std::make_shared<CallbackAction>([arrived, passengers](SimEntity& self) {
                                   arrived->CallOnce([&self, &passengers](ScriptContext& context) {
                                       return std::vector<ScriptValue>{
                                           ReinforcementValue(self, context),
                                           ReinforcementValues(PlainEntities(passengers), context)};
                                   });
                               }));
    } else {
        // The range for unloading is dropRange scaled by 1024: a dropRange of 3 gives 3072. The
        // flight move takes the unscaled number.
        const WorldLength range(dropRange * 1024);
        // A flying transport first gets one more move, to within dropRange of the last entry cell.
        // Other transports unload from where the entry path left them.
        if (AirMover* flight = AirMover::Of(*transport))
            transport->QueueAction(
                true, flight->MoveWithinRangeOfCell(*transport, entryPath.back(), dropRange, std::nullopt));
        if (hold != nullptr) transport->QueueAction(true, std::make_shared<UnloadCargoAction>(*transport, range, true));
    }

    // The exit callback wins over the exit path: with both given, the path is ignored and no
    // disposal is queued. With neither, the transport stays after its last action.
    if (left != nullptr) {
        transport->QueueAction(true, std::make_shared<CallbackAction>([left](SimEntity& self) {
                                   left->CallOnce([&self](ScriptContext& context) {
                                       return std::vector<ScriptValue>{ReinforcementValue(self, context)};
                                   });
                               }));
    } else if (exitPath) {
        for (PackedCell cell : *exitPath) QueueMoveTo(*transport, cell);
        // Disposal is queued behind the exit moves, so the transport vanishes at the end of the
        // path. An exit path that is given but empty disposes of it right after the drop.
        transport->QueueAction(true, std::make_shared<DisposeEntityAction>());
    }

    LuaRuntime& runtime = *Context().Runtime();
    // The script gets one table with the transport at index 1 and the list of passengers at index
    // 2, counted from 1 as Lua does.
    ScriptValue table = runtime.CreateTable();
    runtime.RawSet(table, ScriptValue::Integer(1), ReinforcementValue(*transport, Context()));
    runtime.RawSet(table, ScriptValue::Integer(2), ReinforcementValues(PlainEntities(passengers), Context()));
    return table;
}

const TypeInfo& ScriptReinforcementGlobals::StaticType() {
    using T = ScriptReinforcementGlobals;
    // Built once, on the first call. The parameter text markers address a parameter as
    // method.parameter, so "Reinforce.types" must match both the method name and the Param name
    // below. The ScriptValue defaults stand for nil, meaning no callback.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptReinforcementGlobals")
            .Base<ScriptGlobalTable>()
            // Lists a script passes or gets, which an optional or a nested list hides.
            .Marker(ScriptParameterTextMarker("string[]", "Reinforce.types"))
            .Marker(ScriptParameterTextMarker("string[]", "ReinforceWithTransport.passengerTypes"))
            .Marker(ScriptParameterTextMarker("cell[]", "ReinforceWithTransport.exitPath"))
            .Marker(FieldDocumentationText{
                "Reinforce",
                "Brings entities of the types for the owner in along the path of cells, one every interval ticks; gives them."})
            .Marker(FieldDocumentationText{
                "ReinforceWithTransport",
                "Brings a transport with the passengers in along the path, unloads them and sends it away; gives the transport and its passengers."})
            .Marker(ScriptGlobalNameMarker{"Reinforcements"})
            .PublicConstructor(&T::Make)
            .Method(
                "Reinforce", &T::Reinforce,
                {Param("owner"), Param("types"), Param("path"), Param("interval"), Param("callback", ScriptValue())})
            .Method("ReinforceWithTransport", &T::ReinforceWithTransport,
                    {Param("owner"), Param("transportType"),
                     Param("passengerTypes", std::optional<std::vector<std::string>>()), Param("entryPath"),
                     Param("exitPath", std::optional<std::vector<PackedCell>>()),
                     Param("arrivalCallback", ScriptValue()), Param("exitCallback", ScriptValue()),
                     Param("dropRange")});
    return info;
}

} // namespace Veltor::Common
