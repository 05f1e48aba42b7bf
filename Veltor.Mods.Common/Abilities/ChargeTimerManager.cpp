/*
 * Keeps one timer per ability key for the entities that share an owner with the manager's entity.
 * World events for added and removed entities attach abilities to timers, creating the first and
 * dropping the last as needed. The prerequisite registry switches timers on and off by key,
 * commands reach them by name, and each tick passes to them in order. The state that participants
 * must agree on is folded into one sync value.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManagerConfig.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

namespace Veltor::Common {

std::unique_ptr<Object> ChargeTimerManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChargeTimerManager>(context.World());
}

const TypeInfo& ChargeTimerManagerConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChargeTimerManagerConfig>("ChargeTimerManagerConfig").Base<ComponentConfig>().Creatable();
    return info;
}

// The highlights get a callable that holds the world pointer, not this manager.
ChargeTimerManager::ChargeTimerManager(SimulationWorld& world)
    : world_(&world), highlights_([w = &world] { return WorldHighlights(*w); }) {}

// The timers are held by unique_ptr, so a returned pointer stays good while others are added; it
// ends when OnEntityRemoved drops the timer. An unknown key gives null.
ChargeTimer* ChargeTimerManager::TimerFor(std::string_view key) const {
    const std::unique_ptr<ChargeTimer>* timer = timers_.Find(key);
    return timer != nullptr ? timer->get() : nullptr;
}

const std::string& ChargeTimerManager::KeyOf(const ChargedAbility& ability) { return ability.TimerKey(); }

// False until Created has set the entity.
bool ChargeTimerManager::IsOwnEntity(const SimEntity& entity) const noexcept {
    return entity_ != nullptr && entity.Owner() == entity_->Owner();
}

// The developer options and the prerequisite registry may be missing, and users of either must
// test for null. Without a registry, prerequisites are not followed and timers stay available.
void ChargeTimerManager::Created(SimEntity& entity) {
    entity_ = &entity;
    debugOptions_ = entity.GetOrDefault<DeveloperOptions>();
    prerequisites_ = entity.GetOrDefault<PrerequisiteRegistry>();
    // A nonzero id means the world is already followed; a second subscription would add each
    // ability to its timer twice.
    if (addedId_ != 0) return;
    SimulationWorld& world = *world_;
    addedId_ = world.EntityAdded().Add([this](SimEntity& e) { OnEntityAdded(e); });
    removedId_ = world.EntityRemoved().Add([this](SimEntity& e) { OnEntityRemoved(e); });
}

void ChargeTimerManager::Disposing(SimEntity&) {
    // The world's handlers capture this manager, so they must be gone before it is destroyed.
    Unsubscribe();
    // The cast picks the overload that removes by listener, which covers every key at once,
    // instead of the one that removes by key.
    if (prerequisites_ != nullptr) prerequisites_->RemoveFor(static_cast<const EntryRegistryListener&>(*this));
}

void ChargeTimerManager::Unsubscribe() noexcept {
    SimulationWorld& world = *world_;
    if (addedId_ != 0) world.EntityAdded().Remove(addedId_);
    if (removedId_ != 0) world.EntityRemoved().Remove(removedId_);
    // Zero marks both as not subscribed, so a repeated call does nothing.
    addedId_ = removedId_ = 0;
}

void ChargeTimerManager::OnEntityAdded(SimEntity& entity) {
    if (!IsOwnEntity(entity)) return;
    for (ChargedAbility& ability : entity.All<ChargedAbility>()) {
        const std::string& key = KeyOf(ability);
        ChargeTimer* timer = TimerFor(key);
        // The first ability with a key creates the timer and supplies the prerequisites; later
        // ones with that key just join. Two launchers with one key give one timer with two
        // sources.
        if (timer == nullptr) {
            // The timer must be in the map before the registry is updated, because SwitchOn and
            // SwitchOff find it by key and would otherwise miss the first message.
            timer = timers_.Add(key, ability.CreateTimer(key, *this)).get();
            const std::vector<std::string>& prerequisites = ability.Config().Prerequisites;
            if (!prerequisites.empty() && prerequisites_ != nullptr) {
                prerequisites_->Add(key, prerequisites, 0, *this);
                // May tell this manager at once whether the key is met.
                prerequisites_->Update();
            }
        }
        timer->AddSource(ability);
    }
}

void ChargeTimerManager::OnEntityRemoved(SimEntity& entity) {
    if (!IsOwnEntity(entity)) return;
    const EntityDescriptor* descriptor = entity.Descriptor();
    // Spares the walk over abilities for entities whose descriptor has none; an entity without a
    // descriptor is still walked.
    if (descriptor != nullptr && !descriptor->HasConfig<ChargedAbilityConfig>()) return;
    for (ChargedAbility& ability : entity.All<ChargedAbility>()) {
        // Copied: removing the timer may end the key's last holder.
        const std::string key = KeyOf(ability);
        ChargeTimer* timer = TimerFor(key);
        // An entity that joined before this manager followed the world
        // never fed a timer.
        if (timer == nullptr) continue;
        timer->RemoveSource(ability);
        // A blocked timer outlives its last source, so a used-up single-use ability stays used up
        // when a new source with the key arrives. The enabled flag still dates from the last tick,
        // so losing the last enabled source does not itself count as blocked here, and an
        // otherwise unblocked timer is removed.
        if (!timer->Sources().empty() || timer->IsBlocked()) continue;
        timers_.Remove(key);
        // The registry must forget the key too, since a later source registers it again with a new
        // timer.
        if (prerequisites_ != nullptr) {
            prerequisites_->RemoveFor(key);
            prerequisites_->Update();
        }
    }
}

// The sequence is lazy: timers are looked up while it is walked, so the entity and this manager
// must outlive it.
ChargeTimerManager::TimerSequence ChargeTimerManager::TimersOf(const SimEntity& entity) const {
    static const TimerSequence empty;
    if (timers_.Empty() || !IsOwnEntity(entity)) return empty;
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr && !descriptor->HasConfig<ChargedAbilityConfig>()) return empty;
    return TimerSequence(*this, entity, entity.All<ChargedAbility>());
}

ChargeTimerManager::TimerSequence::Iterator::Iterator(const ChargeTimerManager* manager, const SimEntity* entity,
                                                      Abilities::Iterator at)
    : manager_(manager), entity_(entity), at_(at) {
    SkipToMatch();
}

// Stops at the first ability, from the current position on, whose timer exists and has an enabled
// source on the entity. At the end current_ stays null.
void ChargeTimerManager::TimerSequence::Iterator::SkipToMatch() {
    current_ = nullptr;
    for (; !(at_ == ContainerWalkEnd{}); ++at_) {
        ChargeTimer* timer = manager_->TimerFor(KeyOf(*at_));
        if (timer != nullptr && timer->HasEnabledSourceOn(*entity_)) {
            current_ = timer;
            return;
        }
    }
}

ChargeTimerManager::TimerSequence::Iterator& ChargeTimerManager::TimerSequence::Iterator::operator++() {
    // The step must come first, or SkipToMatch would stop at the same ability again.
    ++at_;
    SkipToMatch();
    return *this;
}

ChargeTimerManager::TimerSequence::Iterator ChargeTimerManager::TimerSequence::begin() const {
    // An empty sequence has no abilities to walk, so the optional must not be read.
    if (manager_ == nullptr || !abilities_.has_value()) return Iterator();
    return Iterator(manager_, entity_, abilities_->begin());
}

void ChargeTimerManager::Tick(SimEntity&) {
    // By position: a timer's notices may reach code that adds timers.
    for (std::size_t i = 0; i < timers_.Count(); ++i) timers_.At(i).second->Tick();
}

// A name that matches no timer is ignored; whether the timer is ready and the target is on the map
// is decided by the timer.
void ChargeTimerManager::ReceiveCommand(SimEntity&, const CommandRecord& command) {
    if (ChargeTimer* timer = TimerFor(command.Name())) timer->CarryOut(command);
}

// Called by key from the registry. Switching on leaves the charge as it is, while switching off
// refills it, and a key without a timer is ignored.
void ChargeTimerManager::SwitchOn(const std::string& key) {
    if (ChargeTimer* timer = TimerFor(key)) timer->SetAvailable(true);
}

void ChargeTimerManager::SwitchOff(const std::string& key) {
    if (ChargeTimer* timer = TimerFor(key)) timer->SetAvailable(false);
}

const TypeInfo& ChargeTimerManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChargeTimerManager>("ChargeTimerManager")
                                      .Interface<CreatedListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<SyncedComponent>()
                                      .Property("TimersSyncValue", &ChargeTimerManager::TimersSyncValue)
                                      .Synced();
    return info;
}

// Covers what decides a timer's readiness across participants; the notice flags are left out. A
// derived timer's extra value is added only when it has one, so a plain timer adds five entries.
int32_t ChargeTimerManager::TimersSyncValue() const noexcept {
    SyncDigest digest;
    for (const auto& [key, timer] : timers_) {
        digest.AddText(key)
            .Add(timer->Remaining())
            .AddFlag(timer->Active())
            .AddFlag(timer->Available())
            .AddFlag(timer->UsedUp());
        if (const std::optional<int32_t> extra = timer->ExtraSyncValue()) digest.Add(*extra);
    }
    return digest.Value();
}

} // namespace Veltor::Common
