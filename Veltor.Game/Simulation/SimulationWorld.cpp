#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Simulation/LongStepTimer.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SyncedComponent.h"
#include "Veltor.Game/Simulation/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

SimulationWorld::SimulationWorld(WorldKind kind) : kind_(kind) {}

// Entities go before the registry (see the member order); the rest in reverse
// declaration order as usual.
SimulationWorld::~SimulationWorld() = default;

std::shared_ptr<SimEntity> SimulationWorld::CreateEntity(bool addToWorld, std::string descriptorName,
                                                         std::vector<std::unique_ptr<Object>> components) {
    auto entity = std::make_shared<SimEntity>(*this, std::move(descriptorName), SimEntity::WorldKey());
    for (std::unique_ptr<Object>& c : components) entity->InstallComponent(std::move(c));
    entity->Initialize(addToWorld);
    return entity;
}

void SimulationWorld::AddEntity(SimEntity& entity) {
    entity.SetInWorld(true);
    if (!entitiesById_.emplace(entity.ID(), entity.shared_from_this()).second)
        throw ArgumentError(fmt::format("An entity with the ID {} is already in the world.", entity.ID()), "entity");
    entityAdded_.Raise(entity);
    for (AddedToWorldListener& l : entity.All<AddedToWorldListener>()) l.AddedToWorld(entity);
}

void SimulationWorld::RemoveEntity(SimEntity& entity) {
    std::shared_ptr<SimEntity> keepAlive = entity.shared_from_this(); // the table may hold the last reference
    entity.SetInWorld(false);
    entitiesById_.erase(entity.ID());
    entityRemoved_.Raise(entity);
    for (RemovedFromWorldListener& l : entity.All<RemovedFromWorldListener>()) l.RemovedFromWorld(entity);
}

SimEntity* SimulationWorld::GetEntityById(uint32_t id) const {
    auto it = entitiesById_.find(id);
    return it == entitiesById_.end() ? nullptr : it->second.get();
}

void SimulationWorld::AddEffect(std::unique_ptr<WorldEffect> effect) {
    if (effect == nullptr) throw ArgumentNullError("effect");
    WorldEffect* e = effect.get();
    effects_.push_back(std::move(effect));
    if (!IsOfType<SpatiallyIndexedEffect>(e)) unindexedEffects_.push_back(e);
    if (IsOfType<SyncedComponent>(e)) syncedEffects_.push_back(e);
    ++effectListVersion_;
}

namespace {

template <class List, class Element>
void EraseFirst(List& list, const Element* e) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return &*x == e; });
    if (it != list.end()) list.erase(it);
}

} // namespace

std::unique_ptr<WorldEffect> SimulationWorld::RemoveEffect(const WorldEffect* effect) {
    auto it = std::find_if(effects_.begin(), effects_.end(), [&](const auto& e) { return e.get() == effect; });
    if (it == effects_.end()) return nullptr;
    std::unique_ptr<WorldEffect> removed = std::move(*it);
    effects_.erase(it);
    EraseFirst(unindexedEffects_, effect);
    EraseFirst(syncedEffects_, effect);
    ++effectListVersion_;
    return removed;
}

void SimulationWorld::RemoveEffectsWhere(const std::function<bool(const WorldEffect&)>& predicate) {
    std::vector<std::unique_ptr<WorldEffect>> removed;
    auto keep = std::stable_partition(effects_.begin(), effects_.end(),
                                      [&](const std::unique_ptr<WorldEffect>& e) { return !predicate(*e); });
    if (keep == effects_.end()) return;
    for (auto it = keep; it != effects_.end(); ++it) removed.push_back(std::move(*it));
    effects_.erase(keep, effects_.end());
    auto isRemoved = [&](WorldEffect* e) {
        return std::any_of(removed.begin(), removed.end(), [&](const auto& r) { return r.get() == e; });
    };
    std::erase_if(unindexedEffects_, isRemoved);
    std::erase_if(syncedEffects_, isRemoved);
    ++effectListVersion_;
}

void SimulationWorld::AddFrameEndTask(FrameEndTask task) {
    if (!task) throw ArgumentNullError("task");
    frameEndTasks_.push_back(std::move(task));
}

void SimulationWorld::Tick() {
    if (!paused_) {
        frameNumber_ += 1;
        TickEntities();
        components_.ForEachTimed<TickingComponent>([](SimEntity& e, TickingComponent& c) { c.Tick(e); },
                                                   "TickingComponent");
        TickEffects();
    }
    RunFrameEndTasks();
}

void SimulationWorld::TickEntities() {
    // Ascending ID. The next entity is looked up after each tick, so entities
    // created during the walk (they have higher IDs) tick in this frame, and
    // an immediate owner change that takes an entity out and back in does not
    // upset the walk.
    for (auto it = entitiesById_.begin(); it != entitiesById_.end();) {
        uint32_t id = it->first;
        std::shared_ptr<SimEntity> entity = it->second;
        entity->Tick();
        it = entitiesById_.upper_bound(id);
    }
}

void SimulationWorld::TickEffects() {
    uint64_t version = effectListVersion_;
    int64_t start = LongStepTimer::Start();
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        WorldEffect& effect = *effects_[i];
        effect.Tick(*this);
        if (effectListVersion_ != version)
            throw InvalidOperationError(fmt::format(
                "The effect list changed while the effect '{}' ticked; effects are added and removed through "
                "frame-end tasks.",
                effect.Type().Name()));
        start = LongStepTimer::ReportIfLong(start, "WorldEffect", effect);
    }
}

void SimulationWorld::RunFrameEndTasks() {
    while (!frameEndTasks_.empty()) {
        FrameEndTask task = std::move(frameEndTasks_.front());
        frameEndTasks_.pop_front();
        task(*this);
    }
}

void SimulationWorld::SetParticipants(std::vector<std::unique_ptr<ParticipantObject>> participants,
                                      ParticipantObject* local) {
    if (!participants_.empty()) throw InvalidOperationError("The participants of a world are set only once.");
    std::vector<ParticipantObject*> list;
    for (const auto& p : participants) {
        if (p == nullptr) throw ArgumentNullError("participants");
        if (&p->World() != this) throw ArgumentError("A participant of another world was given.", "participants");
        list.push_back(p.get());
    }
    participants_ = std::move(participants);
    participantList_ = std::move(list);
    SetLocalParticipant(local);
}

void SimulationWorld::SetLocalParticipant(ParticipantObject* participant) {
    if (participant == nullptr) return;
    if (std::find(participantList_.begin(), participantList_.end(), participant) == participantList_.end())
        throw ArgumentError("The local participant must be one of the world's participants.", "participant");
    localParticipant_ = viewingParticipant_ = participant;
}

void SimulationWorld::Dispose() {
    disposing_ = true;
    frameEndTasks_.clear();
    std::vector<std::shared_ptr<SimEntity>> snapshot;
    snapshot.reserve(entitiesById_.size());
    for (const auto& [id, entity] : entitiesById_) snapshot.push_back(entity);
    for (const auto& entity : snapshot) entity->Destroy();
    RunFrameEndTasks();
}

} // namespace Veltor
