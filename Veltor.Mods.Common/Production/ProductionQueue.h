#pragma once

// The production queue of a producing entity: it turns the owner's start,
// pause and cancel commands into ProductionItems of one queue type, advances
// the item at its head once per frame (paid frame by frame from the owner's
// ResourceAccount, slowed while the owner's supply is short), and at the end
// of the frame in which an item is finished hands it to the first enabled
// producer (a ProductionExitSpawner of the entity that produces the queue
// type). A finished structure instead waits at the head until a placement
// command places it and retires the item.
//
// Cancelling, clearing and owner changes refund what was paid: the part that
// came out of stored resources goes back into storage (up to the capacity;
// the rest of that part is lost), the rest as cash.
//
// The catalogue is what the queue may produce: the rule set's descriptors
// of its queue type (never "^" templates), in rule-set order, each
// registered with the owner's PrerequisiteRegistry, which unlocks, locks,
// hides and shows them through the EntryRegistryListener notifications.
//
// The owner's account, supply balance, debug privileges and registry live on
// the owner's participant entity; they are found at creation and again on
// every owner change.
//
// Commands come from peers: a start command naming no producible
// descriptor is ignored like one that fails a limit, and no command or
// repeating item takes the queue past MaxLength items.
//
// Queue variants derive from this class and override its virtual
// operations, calling the shared steps.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Accounts/EntryRegistry.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Production/CatalogEntryState.h"
#include "Veltor.Mods.Common/Production/ProducerOrder.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class EntityInitContext;
class TypeIndexedSet;
class EntityDescriptor;
class ParticipantObject;
}

namespace Veltor::Common {

class DebugPrivilegeComponent;
class PrerequisiteRegistry;
class ProducibleConfig;
class ProductionExitSpawner;
class ResourceAccount;
class SupplyBalanceComponent;

class ProductionQueue : public Object,
                        public CreatedListener,
                        public TickingComponent,
                        public CommandReceiver,
                        public OwnerChangedListener,
                        public EntryRegistryListener,
                        public KilledListener,
                        public RemovedFromWorldListener,
                        public EntityDisposingListener,
                        public SyncedComponent {
public:
    // The production commands. The target text names the descriptor; the
    // extra value is the count (start, cancel) or the pause flag (pause);
    // a queued start goes to the back instead of right behind the head.
    static constexpr std::string_view StartCommand = "StartProduction";
    static constexpr std::string_view PauseCommand = "PauseProduction";
    static constexpr std::string_view CancelCommand = "CancelProduction";
    // The channel the queue's notices play on.
    static constexpr std::string_view NotificationChannel = "Speech";
    // The most items a queue holds, the same on every peer.
    static constexpr int32_t MaxLength = 1000;

    // Descriptor -> its state, in rule-set order.
    using Catalogue = OrderedMap<const EntityDescriptor*, CatalogEntryState>;

    // The faction among the creation values, which stands in for the
    // owner's; none when there is none.
    static std::optional<std::string> GivenFaction(const EntityInitContext& context);

    // The faction, when given, stands in for the owner's.
    ProductionQueue(const ProductionQueueConfig* config, SimEntity& entity,
                    std::optional<std::string> faction = std::nullopt);
    ~ProductionQueue() override;

    const ProductionQueueConfig& QueueConfig() const noexcept { return *config_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    bool Active() const noexcept { return active_; }
    void SetActive(bool value) noexcept { active_ = value; }
    const std::string& Faction() const noexcept { return faction_; }
    void SetFaction(std::string faction) { faction_ = std::move(faction); }
    bool FactionAllowed() const noexcept { return factionAllowed_; }
    void SetFactionAllowed(bool value) noexcept { factionAllowed_ = value; }

    // The owner's components; null while the owner has none (or no entity).
    ResourceAccount* Account() const noexcept;
    SupplyBalanceComponent* SupplyBalance() const noexcept;
    DebugPrivilegeComponent* DebugOptions() const noexcept;
    PrerequisiteRegistry* Registry() const noexcept;
    // The entity's producers of the queue type, in component order, fixed
    // at creation.
    const std::vector<ProductionExitSpawner*>& Producers() const noexcept { return producers_; }

    // Creation: finds the owner's components and the producers, then builds
    // the catalogue.
    void OnCreated(SimEntity& entity);
    void Created(SimEntity& entity) override { OnCreated(entity); }
    // Clears the queue (refunding) every frame in which no producer is
    // enabled, sets Active, then advances the head.
    void Tick(SimEntity& entity) override;
    // Drops items that are no longer unlocked, then ticks the head item
    // unless every producer is paused.
    virtual void AdvanceHead(SimEntity& entity, bool allPaused);

    // The three production commands, while Active; others are ignored.
    void HandleCommand(SimEntity& entity, const CommandRecord& command);
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { HandleCommand(entity, command); }

    // Puts a new item in the queue: right behind the head with priority
    // (when the queue holds two or more), else at the back; then merges a
    // descriptor's items into one repeating item when there are more than
    // LoopMergeCount. With ChargeWhenQueued the price is taken here. False,
    // queueing nothing, for an item of a name a repeating item already
    // produces (charged nothing), or one whose price the account cannot
    // cover when it must be paid now.
    virtual bool Enlist(ProductionItem item, bool hasPriority);
    // Removes a finished or cancelled item; a repeating one is renewed at the
    // back (paid for again with ChargeWhenQueued, not renewed when the
    // account cannot cover it). Nothing for an item the queue does not hold.
    void Retire(const ProductionItem& item);
    // Cancels up to count items of the name, stopping at the first miss.
    virtual void CancelByName(const std::string& name, uint32_t count);
    // Cancels the last item of the name: a repeating one splits back into
    // LoopMergeCount items; any other is refunded and removed. False when
    // none matched.
    bool CancelOne(const std::string& name);
    // Pauses or resumes the first item of the name.
    virtual void HoldByName(const std::string& name, bool paused);
    // Refunds and removes every item; repeating ones are not renewed.
    void RefundAll();
    // Refunds and removes (without renewing) the items whose descriptors are
    // no longer unlocked.
    void DropLockedItems();
    // Gives back what was paid for the item (see the class comment).
    // NullReferenceError while the owner has no account.
    void RefundItem(ProductionItem& item);
    // Hands a finished item of the descriptor to the producer; false when it
    // cannot (then the item stays, or is cancelled when the entity left the
    // world, died or has no enabled producer).
    virtual bool Deliver(const EntityDescriptor& descriptor);
    // The first enabled producer that is not paused, else the first enabled
    // paused one; none when no producer is enabled.
    virtual ProducerPair PickProducer() const;
    virtual int32_t DisplayFramesLeft(const ProductionItem& item) const { return item.ShownFramesLeft(); }

    // Refunds the old owner, follows the new owner's components (and its
    // faction unless KeepFactionOnOwnerChange), moves the registrations and
    // rebuilds the catalogue.
    void HandleOwnerChange(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner);
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override {
        HandleOwnerChange(entity, oldOwner, newOwner);
    }
    // The entity was killed, left the world or is being disposed: every item
    // is refunded and the queue is inactive until the next tick.
    void Killed(SimEntity& entity, SimEntity* attacker) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // Also leaves the registry, which must not call a queue that is gone.
    void Disposing(SimEntity& entity) override;

    const ProductionItem* HeadItem() const noexcept { return queue_.empty() ? nullptr : &queue_.front(); }
    const std::vector<ProductionItem>& QueuedItems() const noexcept { return queue_; }
    // The queue's items for the synchronisation hash, in order: each one's
    // name, progress, remaining cost and paused and done flags.
    int32_t ItemsSyncValue() const noexcept;
    bool IsHead(const ProductionItem& item) const noexcept { return !queue_.empty() && &queue_.front() == &item; }

    // Catalogue -----------------------------------------------------------

    // Clears the catalogue and, while Active, adds every candidate of the
    // queue type and registers it with the owner's registry (nothing is
    // unlocked until the registry reports). NullReferenceError, while
    // Active, when the owner has no registry.
    void RebuildCatalog();
    // The rule set's descriptors of the queue type, in rule-set order,
    // without templates and descriptors that are not producible.
    std::vector<const EntityDescriptor*> CandidatesOfKind(std::string_view queueType) const;
    const Catalogue& CatalogEntries() const noexcept { return catalogue_; }

    // The registry's reports. InvalidOperationError for a key the catalogue
    // does not hold.
    void SwitchOn(const std::string& key) override;
    void SwitchOff(const std::string& key) override;
    void Hidden(const std::string& key) override;
    void Shown(const std::string& key) override;

    // Listed or unlocked entries (every entry with unlock-all); none when
    // every producer is disabled.
    virtual std::vector<const EntityDescriptor*> ListedTypes() const;
    // Unlocked entries (every entry with unlock-all); none while inactive or
    // every producer is disabled. With ChargeWhenQueued only those the owner
    // can afford now, or of which an item is queued.
    virtual std::vector<const EntityDescriptor*> UnlockedTypes() const;
    // Whether anything is unlocked, affordable or not.
    bool HasUnlockedTypes() const;
    bool IsUnlocked(const EntityDescriptor& descriptor) const;
    virtual bool HasQueued(const EntityDescriptor& descriptor) const;
    // Whether one more item of the descriptor may be queued now, with the
    // notification pair to give: accept, cap (queue length or per-type
    // limit) or stuck (anything else).
    bool CheckEnlist(const EntityDescriptor& descriptor, std::string& voice, std::string& line) const;
    // The PriceConfig's cost through every price percentage of the
    // descriptor; 0 without a PriceConfig.
    virtual int32_t PriceOf(const EntityDescriptor& descriptor) const;
    // The build duration (the price when it is -1) through every time
    // percentage, the producible's and the queue's; 0 with instant build.
    virtual int32_t FramesFor(const EntityDescriptor& descriptor, const ProducibleConfig& producible) const;

    // The rule set's descriptor of the name (lower-cased), or null.
    const EntityDescriptor* FindDescriptor(std::string_view name) const;
    // The owner's entities of the descriptor's name, counted for build
    // limits.
    int32_t OwnedCount(const std::string& name) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    std::vector<ProductionItem>& Items() noexcept { return queue_; }
    // A new item of the queue with its own completion callback; build time
    // is the time computed for the command (the stuck notice is given only
    // for items of 1 frame or more).
    ProductionItem MakeItem(const EntityDescriptor& descriptor, int32_t price, int32_t buildTime);
    bool UnlockAll() const noexcept;
    bool InstantBuild() const noexcept;
    // The round-robin step of the queue variants that advance their items
    // in turn: the first item not on hold (null for none), and one frame of
    // it, after which every item of its name moves to the back when it made
    // progress. NullReferenceError while the owner has no account.
    ProductionItem* FirstUnheld() noexcept;
    void TickInTurn(ProductionItem& current);
    // Adds the init values of a produced entity: the owner and the faction
    // (the descriptor's forced one, else the queue's).
    void AddProducedInits(const EntityDescriptor& descriptor, TypeIndexedSet& inits) const;
    // The first finished item of the descriptor's name; null for none.
    const ProductionItem* FinishedItemOf(const EntityDescriptor& descriptor) const;
    ResourceAccount& RequireAccount() const;
    // Some producer is enabled, or there are none: what the listings need.
    bool ListingOpen() const noexcept;

private:
    void LookUpOwnerComponents(ParticipantObject* owner);
    void ForgetRegistry() noexcept;
    void Clear();
    void FinishItem(const std::string& name, int32_t buildTime, bool& notified);
    void Notify(const std::string& voice, const std::string& line) const;
    // Takes the whole price of a new item now; false when the account
    // cannot cover it.
    bool ChargeNow(ProductionItem& item);
    // Appends an item made from another (renewed or split off); with
    // ChargeWhenQueued only when it can be paid.
    bool AppendCopy(const ProductionItem& from, bool looping);
    // Enlist for the items of one order. Once the queue holds two, each item
    // with priority goes right behind the head, ahead of the order's items
    // before it: those items gather in the block, in the order they came,
    // and PlaceBlock puts them in at once, last first. The queue ends as
    // Enlist leaves it item by item, without moving every item behind the
    // head for each one. Null block: Enlist's own placing.
    bool EnlistItem(ProductionItem item, bool hasPriority, std::vector<ProductionItem>* block);
    void PlaceBlock(std::vector<ProductionItem>& block);
    int64_t Held() const noexcept;
    std::size_t IndexOf(const ProductionItem& item) const noexcept;
    // InvalidOperationError for a key the catalogue does not hold.
    CatalogEntryState& EntryFor(const std::string& key);

    const ProductionQueueConfig* config_;
    SimEntity* entity_;
    Catalogue catalogue_;
    std::vector<ProductionItem> queue_;
    std::vector<ProductionExitSpawner*> producers_;
    // The owner's participant entity; the component pointers below hold
    // while it does.
    std::weak_ptr<SimEntity> ownerEntity_;
    SupplyBalanceComponent* supply_ = nullptr;
    ResourceAccount* account_ = nullptr;
    DebugPrivilegeComponent* debugOptions_ = nullptr;
    PrerequisiteRegistry* registry_ = nullptr;
    std::string faction_;
    bool active_;
    bool factionAllowed_;
};

} // namespace Veltor::Common
