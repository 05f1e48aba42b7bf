#pragma once

// The state of one match (or of the menu-background map, or of the map
// editor's view): the entity table with its ID counter, the component
// registry, the effect lists, the frame-end tasks and the participants. All
// of it runs on the game thread and takes no locks.
//
// One frame (Tick): unless paused, the frame counter rises, every entity
// ticks in ascending ID order, every ticking component ticks in registry
// order and every effect ticks in list order; then, paused or not, the
// frame-end tasks run until none is left.

#include "Veltor.Game/Simulation/ComponentRegistry.h"
#include "Veltor.Game/Simulation/WorldKind.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class ParticipantObject;
class SimEntity;
class WorldEffect;

class SimulationWorld {
public:
    using FrameEndTask = std::function<void(SimulationWorld&)>;

    explicit SimulationWorld(WorldKind kind = WorldKind::Match);
    ~SimulationWorld();
    SimulationWorld(const SimulationWorld&) = delete;
    SimulationWorld& operator=(const SimulationWorld&) = delete;

    WorldKind Kind() const noexcept { return kind_; }
    ComponentRegistry& Components() noexcept { return components_; }

    // Entities ------------------------------------------------------------

    // Builds an entity of the named kind from components that are already
    // made, in their order, then initialises it (and, when asked, adds it to
    // the world). The entity takes the next ID.
    std::shared_ptr<SimEntity> CreateEntity(bool addToWorld, std::string descriptorName,
                                            std::vector<std::unique_ptr<Object>> components = {});
    std::shared_ptr<SimEntity> CreateEntityInWorld(std::string descriptorName,
                                                   std::vector<std::unique_ptr<Object>> components = {}) {
        return CreateEntity(true, std::move(descriptorName), std::move(components));
    }
    // The next entity ID, then the counter rises by 1 (wrapping at 2^32).
    uint32_t NextEntityId() noexcept { return nextId_++; }

    // Marks the entity in the world and files it by ID (ArgumentError when
    // the ID is taken), then tells the EntityAdded handlers and the entity's
    // AddedToWorldListener components.
    void AddEntity(SimEntity& entity);
    // The reverse, with EntityRemoved and the RemovedFromWorldListener components.
    void RemoveEntity(SimEntity& entity);
    SimEntity* GetEntityById(uint32_t id) const;
    // The entities in the world, ascending ID.
    const std::map<uint32_t, std::shared_ptr<SimEntity>>& EntitiesById() const noexcept { return entitiesById_; }

    Event<SimEntity&>& EntityAdded() noexcept { return entityAdded_; }
    Event<SimEntity&>& EntityRemoved() noexcept { return entityRemoved_; }

    // Effects -------------------------------------------------------------

    // Appends to the effect list, to the unindexed effects unless it is a
    // SpatiallyIndexedEffect and to the synced effects when it is a
    // SyncedComponent.
    void AddEffect(std::unique_ptr<WorldEffect> effect);
    // Removes the effect from every list and hands it back (null when the
    // world does not hold it). Only the identity is read: the effect may be
    // gone already.
    [[nodiscard]] std::unique_ptr<WorldEffect> RemoveEffect(const WorldEffect* effect);
    // Removes and deletes every effect the predicate accepts.
    void RemoveEffectsWhere(const std::function<bool(const WorldEffect&)>& predicate);
    std::span<const std::unique_ptr<WorldEffect>> Effects() const noexcept { return effects_; }
    std::span<WorldEffect* const> UnindexedEffects() const noexcept { return unindexedEffects_; }
    std::span<WorldEffect* const> SyncedEffects() const noexcept { return syncedEffects_; }

    // Frame ---------------------------------------------------------------

    // Runs after the current tick (or in Dispose), after the tasks added
    // before it; tasks that tasks add run in the same pass.
    void AddFrameEndTask(FrameEndTask task);
    void Tick();

    int32_t FrameNumber() const noexcept { return frameNumber_; }
    void SetFrameNumber(int32_t frame) noexcept { frameNumber_ = frame; }
    bool Paused() const noexcept { return paused_; }
    void SetPaused(bool paused) noexcept { paused_ = paused; }

    // Participants ----------------------------------------------------------

    // Every participant of the match in index order (empty until set).
    const std::vector<ParticipantObject*>& Participants() const noexcept { return participantList_; }
    // Once: takes the participants and sets the local one
    // (InvalidOperationError when participants are already set).
    void SetParticipants(std::vector<std::unique_ptr<ParticipantObject>> participants, ParticipantObject* local);
    // Null does nothing; a participant of another world is an ArgumentError.
    void SetLocalParticipant(ParticipantObject* participant);
    ParticipantObject* LocalParticipant() const noexcept { return localParticipant_; }
    // The participant whose view is shown; null shows everything.
    ParticipantObject* ViewingParticipant() const noexcept { return viewingParticipant_; }

    // Disposal --------------------------------------------------------------

    // Destroys every entity and runs their removals before it returns.
    void Dispose();
    bool Disposing() const noexcept { return disposing_; }

private:
    void TickEntities();
    void TickEffects();
    void RunFrameEndTasks();

    // Declared first so that it goes last: entities and effects may still
    // refer to their registry entries while they are released.
    ComponentRegistry components_;
    WorldKind kind_;
    std::map<uint32_t, std::shared_ptr<SimEntity>> entitiesById_;
    std::vector<std::unique_ptr<WorldEffect>> effects_;
    std::vector<WorldEffect*> unindexedEffects_;
    std::vector<WorldEffect*> syncedEffects_;
    uint64_t effectListVersion_ = 0;
    std::deque<FrameEndTask> frameEndTasks_;
    std::vector<std::unique_ptr<ParticipantObject>> participants_;
    std::vector<ParticipantObject*> participantList_;
    ParticipantObject* localParticipant_ = nullptr;
    ParticipantObject* viewingParticipant_ = nullptr;
    Event<SimEntity&> entityAdded_;
    Event<SimEntity&> entityRemoved_;
    int32_t frameNumber_ = 0;
    uint32_t nextId_ = 0;
    bool paused_ = false;
    bool disposing_ = false;
};

} // namespace Veltor
