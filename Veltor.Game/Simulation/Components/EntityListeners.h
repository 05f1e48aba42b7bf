#pragma once

// The component interfaces through which an entity and its world tell
// components about the entity's life. A component implements the ones it
// needs and lists them in its type description.

#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <optional>
#include <vector>

namespace Veltor {

class EntityAction;
class MtRandom;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class TextEntry;
class TextNode;

// Told once, when the entity is initialised.
class CreatedListener {
public:
    virtual ~CreatedListener() = default;
    virtual void Created(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CreatedListener>("CreatedListener");
        return info;
    }
};

// Told when the entity's action chain has just run empty.
class BecameIdleListener {
public:
    virtual ~BecameIdleListener() = default;
    virtual void BecameIdle(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BecameIdleListener>("BecameIdleListener");
        return info;
    }
};

// Ticked every frame in which the entity starts idle.
class IdleTickListener {
public:
    virtual ~IdleTickListener() = default;
    virtual void IdleTick(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IdleTickListener>("IdleTickListener");
        return info;
    }
};

class OwnerChangedListener {
public:
    virtual ~OwnerChangedListener() = default;
    virtual void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OwnerChangedListener>("OwnerChangedListener");
        return info;
    }
};

// Told when the entity's deferred removal runs, before its components leave
// the registry.
class EntityDisposingListener {
public:
    virtual ~EntityDisposingListener() = default;
    virtual void Disposing(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityDisposingListener>("EntityDisposingListener");
        return info;
    }
};

class AddedToWorldListener {
public:
    virtual ~AddedToWorldListener() = default;
    virtual void AddedToWorld(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AddedToWorldListener>("AddedToWorldListener");
        return info;
    }
};

class RemovedFromWorldListener {
public:
    virtual ~RemovedFromWorldListener() = default;
    virtual void RemovedFromWorld(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RemovedFromWorldListener>("RemovedFromWorldListener");
        return info;
    }
};

// Ticked by the world once per advanced frame, in registry order.
class TickingComponent {
public:
    virtual ~TickingComponent() = default;
    virtual void Tick(SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TickingComponent>("TickingComponent");
        return info;
    }
};

// Hands the entity, once while it is initialised, the observers of the state
// flags its enablement depends on.
class FlagObserverSource {
public:
    virtual ~FlagObserverSource() = default;
    virtual std::vector<FlagObserver> FlagObservers() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FlagObserverSource>("FlagObserverSource");
        return info;
    }
};

// May give a new entity the action it starts with. At most one enabled
// source of an entity may supply one.
class CreationActionSource {
public:
    virtual ~CreationActionSource() = default;
    virtual std::shared_ptr<EntityAction> CreationAction() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CreationActionSource>("CreationActionSource");
        return info;
    }
};

// A component of the world entity that makes the participants while the
// world is built, drawing only from the generator it is handed.
class ParticipantCreator {
public:
    virtual ~ParticipantCreator() = default;
    virtual void CreateParticipants(SimulationWorld& world, MtRandom& random) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantCreator>("ParticipantCreator");
        return info;
    }
};

// Told when a participant's client has left the match: the world entity's
// components with the world entity, then every participant's entity's
// components with that participant's entity.
class ParticipantLeftListener {
public:
    virtual ~ParticipantLeftListener() = default;
    virtual void ParticipantLeft(SimEntity& entity, ParticipantObject& participant) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantLeftListener>("ParticipantLeftListener");
        return info;
    }
};

// Components of the world entity told when the world completes while a saved
// game is still being caught up, and on the first tick after that ended.
class CatchUpStartListener {
public:
    virtual ~CatchUpStartListener() = default;
    virtual void CatchUpStarted(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CatchUpStartListener>("CatchUpStartListener");
        return info;
    }
};

class CatchUpEndListener {
public:
    virtual ~CatchUpEndListener() = default;
    virtual void CatchUpEnded(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CatchUpEndListener>("CatchUpEndListener");
        return info;
    }
};

// Components of the world entity and of the participants' entities told once
// the world's content is loaded.
class WorldLoadedListener {
public:
    virtual ~WorldLoadedListener() = default;
    virtual void WorldLoaded(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldLoadedListener>("WorldLoadedListener");
        return info;
    }
};

// Components of the world entity and of the participants' entities told
// later, when the owner says the loaded world is shown.
class WorldLoadedLateListener {
public:
    virtual ~WorldLoadedLateListener() = default;
    virtual void WorldLoadedLate(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldLoadedLateListener>("WorldLoadedLateListener");
        return info;
    }
};

// Components of the world entity told once when the game ends.
class GameOverListener {
public:
    virtual ~GameOverListener() = default;
    virtual void GameOver(SimulationWorld& world) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GameOverListener>("GameOverListener");
        return info;
    }
};

// Components of the world entity told after a participant's outcome was set.
class ParticipantOutcomeListener {
public:
    virtual ~ParticipantOutcomeListener() = default;
    virtual void OutcomeChanged(SimulationWorld& world, ParticipantObject& participant) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ParticipantOutcomeListener>("ParticipantOutcomeListener");
        return info;
    }
};

// A component whose state travels with a saved game: its entries (none when
// it has nothing to save), and restoring from a node whose children are them.
class SavedDataComponent {
public:
    virtual ~SavedDataComponent() = default;
    virtual std::optional<std::vector<TextEntry>> SavedData(SimEntity& entity) = 0;
    virtual void RestoreSavedData(SimEntity& entity, const TextNode& data) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SavedDataComponent>("SavedDataComponent");
        return info;
    }
};

} // namespace Veltor
