#pragma once

// What the sample packages' scene tests share: a headless match of a
// package watched after every tick, a kind of the package made for a seat's
// participant, and the count of an activity kind a bot's report holds.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Tooling/BotMatchCounters.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Veltor::Common::Testing {

// Called after every tick with the count of calls so far (1 for the first).
using SceneObserver = std::function<void(SimulationWorld& world, int32_t call)>;

inline HeadlessMatchResult RunObservedMatch(const HeadlessMatchSettings& settings,
                                            std::shared_ptr<HeadlessMatchContent> content,
                                            const SceneObserver& observer) {
    HeadlessMatchRunner runner(settings, std::move(content));
    int32_t calls = 0;
    runner.SetTickObserver([&](SimulationWorld& world, int32_t) { observer(world, ++calls); });
    return runner.Run();
}

// A kind of the package made in the world for the participant of the seat
// (its internal name); the world owns it. KeyNotFoundError for no such seat.
inline SimEntity* PlaceForSeat(SimulationWorld& world, const std::string& kind, std::string_view seat,
                               PackedCell cell) {
    ParticipantObject* owner = nullptr;
    for (ParticipantObject* p : world.Participants())
        if (p->InternalName() == seat) owner = p;
    if (owner == nullptr) throw KeyNotFoundError(std::string(seat));
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*owner));
    inits.Add(std::make_shared<LocationInit>(cell));
    return world.CreateEntity(true, kind, inits).get();
}

// The playing participant of the faction; runtime_error for none.
inline ParticipantObject& PlayingFaction(SimulationWorld& world, const std::string& faction) {
    for (ParticipantObject* p : world.Participants())
        if (p->Playable() && p->FactionName() == faction) return *p;
    throw std::runtime_error("no participant of " + faction);
}

// A kind of the package made in the world at the cell for the owner, of
// its faction.
inline std::shared_ptr<SimEntity> PlaceForOwner(SimulationWorld& world, const std::string& kind,
                                                ParticipantObject& owner, PackedCell cell) {
    TypeIndexedSet values;
    values.Add(std::make_shared<LocationInit>(cell));
    values.Add(std::make_shared<OwnerInit>(owner));
    values.Add(std::make_shared<FactionInit>(owner.FactionName()));
    return world.CreateEntityInWorld(kind, values);
}

// How often the bot's match noted the activity kind.
inline int64_t ActivityCount(const BotMatchCounters& bot, std::string_view kind) {
    const auto found = bot.Activity.find(kind);
    return found == bot.Activity.end() ? 0 : found->second;
}

} // namespace Veltor::Common::Testing
