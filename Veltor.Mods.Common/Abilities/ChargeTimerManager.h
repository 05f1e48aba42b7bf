#pragma once

// The charge timers of one participant, on the participant's own entity.
// It follows the world's entity events: every charged ability of an entity
// of the participant that enters the world becomes a source of the timer of
// its key (made by the ability when the key is new, and registered with the
// participant's prerequisite registry when the ability has prerequisites);
// an ability that leaves stops being one, and a timer without sources goes
// unless it is blocked (a used single-use timer stays, blocked, for good).
//
// Each world tick every timer ticks, in the order the timers were made. A
// command reaching the participant's entity goes to the timer whose key is
// the command's name; commands of other names are left alone.
//
// Keys are the ability's command name, followed for per-entity keys by
// KeySeparator and the entity's ID.

#include "Veltor.Game/Simulation/Components/ComponentContainer.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Values/LazyValue.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class CommandRecord;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class ChargedAbility;
class DeveloperOptions;
class PrerequisiteRegistry;
class TimedHighlightList;

class ChargeTimerManager final : public Object,
                                 public CreatedListener,
                                 public EntityDisposingListener,
                                 public TickingComponent,
                                 public CommandReceiver,
                                 public EntryRegistryListener,
                                 public SyncedComponent {
public:
    using TimerTable = OrderedMap<std::string, std::unique_ptr<ChargeTimer>>;

    static constexpr std::string_view KeySeparator = ":";

    // The timers an entity feeds (see TimersOf): a lazy walk over the
    // entity's abilities that allocates nothing.
    class TimerSequence {
    public:
        using Abilities = ComponentContainer::ComponentsOfSequence<ChargedAbility>;

        class Iterator {
        public:
            using value_type = ChargeTimer;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            ChargeTimer& operator*() const { return *current_; }
            ChargeTimer* operator->() const { return current_; }
            Iterator& operator++();
            void operator++(int) { ++*this; }
            friend bool operator==(const Iterator& it, ContainerWalkEnd) noexcept { return it.current_ == nullptr; }

        private:
            friend class TimerSequence;
            Iterator(const ChargeTimerManager* manager, const SimEntity* entity, Abilities::Iterator at);
            void SkipToMatch();

            const ChargeTimerManager* manager_ = nullptr;
            const SimEntity* entity_ = nullptr;
            Abilities::Iterator at_;
            ChargeTimer* current_ = nullptr;
        };

        // The empty sequence.
        TimerSequence() = default;
        TimerSequence(const ChargeTimerManager& manager, const SimEntity& entity, Abilities abilities)
            : manager_(&manager), entity_(&entity), abilities_(abilities) {}

        Iterator begin() const;
        ContainerWalkEnd end() const noexcept { return {}; }

    private:
        const ChargeTimerManager* manager_ = nullptr;
        const SimEntity* entity_ = nullptr;
        std::optional<Abilities> abilities_;
    };

    // The entity is the one the manager is created on: a participant's
    // entity built from its components is complete (and owned) only then.
    explicit ChargeTimerManager(SimulationWorld& world);
    ChargeTimerManager(const ChargeTimerManager&) = delete;
    ChargeTimerManager& operator=(const ChargeTimerManager&) = delete;

    // Only once the entity is created.
    SimEntity& Entity() const noexcept { return *entity_; }
    const TimerTable& Timers() const noexcept { return timers_; }
    // The timers for the synchronisation hash, in table order: each one's
    // key, remaining time and active, available and used-up flags (ready is
    // active with no time left).
    int32_t TimersSyncValue() const noexcept;
    // The timer of the key; null without one.
    ChargeTimer* TimerFor(std::string_view key) const;
    // The entity's developer options and prerequisite registry, found when
    // the entity is created; null without them.
    const DeveloperOptions* DebugOptions() const noexcept { return debugOptions_; }
    PrerequisiteRegistry* Prerequisites() const noexcept { return prerequisites_; }
    // The world entity's timed highlights, looked up on the first read;
    // null without them.
    TimedHighlightList* HighlightList() { return highlights_.Value(); }

    static const std::string& KeyOf(const ChargedAbility& ability);

    void OnEntityAdded(SimEntity& entity);
    void OnEntityRemoved(SimEntity& entity);
    // The timers that the entity feeds with an enabled ability, once per
    // ability (two abilities of one key give its timer twice); empty for an
    // entity of another participant.
    TimerSequence TimersOf(const SimEntity& entity) const;
    bool FollowsWorldEvents() const noexcept { return addedId_ != 0; }

    // Takes the entity, looks up its developer options and registry, then
    // follows the world's entity events.
    void Created(SimEntity& entity) override;
    // Leaves the world's events and the registry.
    void Disposing(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;
    // Hands a command of a timer's key to that timer.
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    // The registry's watcher: a key's prerequisites met or lost.
    void SwitchOn(const std::string& key) override;
    void SwitchOff(const std::string& key) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool IsOwnEntity(const SimEntity& entity) const noexcept;
    void Unsubscribe() noexcept;

    SimulationWorld* world_;
    SimEntity* entity_ = nullptr;
    TimerTable timers_;
    const DeveloperOptions* debugOptions_ = nullptr;
    PrerequisiteRegistry* prerequisites_ = nullptr;
    LazyValue<TimedHighlightList*> highlights_;
    EventHandlerId addedId_ = 0;
    EventHandlerId removedId_ = 0;
};

} // namespace Veltor::Common
