/*
 * Runs one production queue of an entity: start, hold and cancel commands edit a list of items, a
 * tick advances the item at the head, and a finished one is delivered through a producer at the
 * end of the frame. What may be ordered comes from a catalogue whose entries the owner's
 * prerequisite registry switches through callbacks. Money moves through the owner's account, and
 * an item that leaves undelivered is refunded. The owner's components are cached as raw pointers
 * behind one weak reference, so they are read through accessors. OnCreated fills the producers and
 * the catalogue; an owner change refunds, registers anew and rebuilds.
 */
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleComponent.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ProductionPercentSources.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <span>

namespace Veltor::Common {

namespace {

constexpr int32_t ProductionQueueInt32Max = std::numeric_limits<int32_t>::max();

// An empty AllowedFactions means no restriction. The answer feeds both factionAllowed_ and
// active_, so a faction missing from a filled set leaves the queue inactive.
bool FactionAllowedBy(const ProductionQueueConfig& config, const std::string& faction) {
    return config.AllowedFactions.empty() || config.AllowedFactions.contains(faction);
}

// The percentages of one price or build time; the usual handful stays off
// the heap, since an item asks for its build time when it starts.
class PercentList {
public:
    // The first eight percentages go into fixed_. The ninth copies those eight to more_ and joins
    // them there, and later ones go to more_ alone, so the order of adding is kept across the
    // switch.
    void Add(int32_t percent) {
        if (count_ < fixed_.size() && more_.empty()) {
            fixed_[count_++] = percent;
            return;
        }
        if (more_.empty()) more_.assign(fixed_.begin(), fixed_.begin() + static_cast<std::ptrdiff_t>(count_));
        more_.push_back(percent);
        ++count_;
    }
    // The span points into this object: it is good until the next Add, which may switch to more_
    // or reallocate it, and no longer than the list lives. Callers finish adding before they take
    // the view.
    std::span<const int32_t> View() const noexcept {
        return more_.empty() ? std::span<const int32_t>(fixed_.data(), count_) : std::span<const int32_t>(more_);
    }

private:
    std::array<int32_t, 8> fixed_{};
    std::vector<int32_t> more_;
    std::size_t count_ = 0;
};

} // namespace

// Configuration ----------------------------------------------------------------

void ProductionQueueConfig::Validate() const {
    // RuleSetLoaded runs this check, so a percentage of 0 or below throws there; 1 is the lowest
    // value accepted.
    if (ShortSupplyTimePercent <= 0)
        throw ArgumentError(fmt::format("The production queue '{}' needs a ShortSupplyTimePercent above 0, not {}.",
                                        QueueKind, ShortSupplyTimePercent),
                            "ShortSupplyTimePercent");
}

void ProductionQueueConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { Validate(); }

std::unique_ptr<Object> ProductionQueueConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProductionQueue>(this, context.Entity(), ProductionQueue::GivenFaction(context));
}

const TypeInfo& ProductionQueueConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProductionQueueConfig>("ProductionQueueConfig")
            .Base<ComponentConfig>()
            .Interface<QueueTypeConfig>()
            .Interface<RuleSetLoadedHook>()
            .Field("QueueKind", &ProductionQueueConfig::QueueKind)
            .Field("Group", &ProductionQueueConfig::Group)
            .Field("AllowedFactions", &ProductionQueueConfig::AllowedFactions)
            .Field("DoneVoice", &ProductionQueueConfig::DoneVoice)
            .Field("DoneLine", &ProductionQueueConfig::DoneLine)
            .Field("StuckVoice", &ProductionQueueConfig::StuckVoice)
            .Field("StuckLine", &ProductionQueueConfig::StuckLine)
            .Field("CapVoice", &ProductionQueueConfig::CapVoice)
            .Field("CapLine", &ProductionQueueConfig::CapLine)
            .Field("AcceptVoice", &ProductionQueueConfig::AcceptVoice)
            .Field("AcceptLine", &ProductionQueueConfig::AcceptLine)
            .Field("HoldVoice", &ProductionQueueConfig::HoldVoice)
            .Field("HoldLine", &ProductionQueueConfig::HoldLine)
            .Field("CancelVoice", &ProductionQueueConfig::CancelVoice)
            .Field("CancelLine", &ProductionQueueConfig::CancelLine)
            .Field("CancelInsteadOfHold", &ProductionQueueConfig::CancelInsteadOfHold)
            .Field("KeepFactionOnOwnerChange", &ProductionQueueConfig::KeepFactionOnOwnerChange)
            .Field("ChargeWhenQueued", &ProductionQueueConfig::ChargeWhenQueued)
            .Field("QueueTimePercent", &ProductionQueueConfig::QueueTimePercent)
            .Field("PerTypeCap", &ProductionQueueConfig::PerTypeCap)
            .Field("LengthCap", &ProductionQueueConfig::LengthCap)
            .Field("ShortSupplyTimePercent", &ProductionQueueConfig::ShortSupplyTimePercent)
            .Field("LoopMergeCount", &ProductionQueueConfig::LoopMergeCount)
            .Field("GroupInPalette", &ProductionQueueConfig::GroupInPalette)
            .Field("PaletteOrder", &ProductionQueueConfig::PaletteOrder)
            .Creatable();
    return info;
}

// Construction and owner -------------------------------------------------------

std::optional<std::string> ProductionQueue::GivenFaction(const EntityInitContext& context) {
    // An empty optional means that no faction was given, which differs from a given one: only then
    // does the constructor ask the owner.
    const FactionInit* faction = context.Inits().Get<FactionInit>();
    return faction != nullptr ? std::optional<std::string>(faction->Value()) : std::nullopt;
}

ProductionQueue::ProductionQueue(const ProductionQueueConfig* config, SimEntity& entity,
                                 std::optional<std::string> faction)
    : config_(config), entity_(&entity) {
    if (config == nullptr) throw NullReferenceError("A production queue needs its configuration.");
    const ParticipantObject* owner = entity.Owner();
    faction_ = faction.has_value() ? std::move(*faction) : owner != nullptr ? owner->FactionName() : std::string();
    // active_ gets a value here and does not wait for Tick, since RebuildCatalog, called from
    // OnCreated, leaves the catalogue empty while active_ is false.
    factionAllowed_ = active_ = FactionAllowedBy(*config_, faction_);
}

// Covers a queue destroyed without Disposing having run, whose registry would otherwise keep a
// listener that is gone. After Disposing, registry_ is null and this does nothing.
ProductionQueue::~ProductionQueue() { ForgetRegistry(); }

// The cached pointers belong to components of the owner's entity. Each accessor tests the weak
// reference first, so an entity that is gone reads as a missing component and not as a dangling
// pointer.
ResourceAccount* ProductionQueue::Account() const noexcept { return ownerEntity_.expired() ? nullptr : account_; }
SupplyBalanceComponent* ProductionQueue::SupplyBalance() const noexcept {
    return ownerEntity_.expired() ? nullptr : supply_;
}
DebugPrivilegeComponent* ProductionQueue::DebugOptions() const noexcept {
    return ownerEntity_.expired() ? nullptr : debugOptions_;
}
PrerequisiteRegistry* ProductionQueue::Registry() const noexcept {
    return ownerEntity_.expired() ? nullptr : registry_;
}

void ProductionQueue::LookUpOwnerComponents(ParticipantObject* owner) {
    SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    // A participant's own entity is its participant's only once it is
    // built: a queue on it, being created, finds the components beside it.
    if (owner != nullptr && own == nullptr) own = entity_;
    // The weak reference and the pointers are set together, from one entity, since the accessors
    // judge all of them by this one reference. Without an owner they are all null.
    ownerEntity_ = own != nullptr ? own->weak_from_this() : std::weak_ptr<SimEntity>();
    supply_ = own != nullptr ? own->GetOrDefault<SupplyBalanceComponent>() : nullptr;
    account_ = own != nullptr ? own->GetOrDefault<ResourceAccount>() : nullptr;
    debugOptions_ = own != nullptr ? own->GetOrDefault<DebugPrivilegeComponent>() : nullptr;
    registry_ = own != nullptr ? own->GetOrDefault<PrerequisiteRegistry>() : nullptr;
}

void ProductionQueue::ForgetRegistry() noexcept {
    if (PrerequisiteRegistry* registry = Registry())
        registry->RemoveFor(static_cast<const EntryRegistryListener&>(*this));
}

bool ProductionQueue::UnlockAll() const noexcept {
    // No debug component means the switch is off. While it is on, HandleCommand skips the
    // configured caps and the build limit, but MaxLength and the need for a catalogue entry
    // remain.
    const DebugPrivilegeComponent* debug = DebugOptions();
    return debug != nullptr && debug->AnyProducerGroup();
}

bool ProductionQueue::InstantBuild() const noexcept {
    const DebugPrivilegeComponent* debug = DebugOptions();
    return debug != nullptr && debug->InstantProduction();
}

bool ProductionQueue::ListingOpen() const noexcept {
    // A queue that found no producers counts as open, while one whose producers are all disabled
    // is closed. Pausing does not matter here: it stops progress, not the listing.
    if (producers_.empty()) return true;
    return std::any_of(producers_.begin(), producers_.end(),
                       [](const ProductionExitSpawner* p) { return !p->IsDisabled(); });
}

int64_t ProductionQueue::Held() const noexcept {
    const ResourceAccount* account = Account();
    // Added in 64 bits: two balances of 2,000,000,000 make 4,000,000,000, which an int32_t cannot
    // hold. Without an account the answer is 0.
    return account != nullptr ? static_cast<int64_t>(account->Cash()) + account->Resources() : 0;
}

void ProductionQueue::OnCreated(SimEntity& entity) {
    // The owner's components come first because RebuildCatalog needs the registry and throws when
    // an active queue has none. The order in which producers_ is filled later decides which
    // producer PickProducer prefers.
    LookUpOwnerComponents(entity.Owner());
    producers_.clear();
    for (ProductionExitSpawner& producer : entity.All<ProductionExitSpawner>())
        if (producer.SpawnerConfig().ProducesFor(config_->QueueKind)) producers_.push_back(&producer);
    RebuildCatalog();
}

void ProductionQueue::HandleOwnerChange(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The refund goes out while the cached account is still the old owner's, and the old registry
    // is remembered before LookUpOwnerComponents replaces the pointers. Swapping these steps would
    // pay the new owner.
    RefundAll();
    PrerequisiteRegistry* oldRegistry = Registry();
    LookUpOwnerComponents(newOwner);
    if (!config_->KeepFactionOnOwnerChange) {
        faction_ = newOwner != nullptr ? newOwner->FactionName() : std::string();
        factionAllowed_ = FactionAllowedBy(*config_, faction_);
    }
    // Done before the catalogue is rebuilt: if both lookups gave the same registry, removing
    // afterwards would drop the entries just added. A callback left behind in the old registry
    // could also name an entry that is gone, and EntryFor would throw.
    if (oldRegistry != nullptr) oldRegistry->RemoveFor(static_cast<const EntryRegistryListener&>(*this));
    RebuildCatalog();
    if (PrerequisiteRegistry* registry = Registry()) registry->Update();
}

// Clearing also closes the queue to commands, which HandleCommand ignores while active_ is false.
// A later Tick opens it again if the faction is allowed and a producer is enabled.
void ProductionQueue::Clear() {
    RefundAll();
    active_ = false;
}

void ProductionQueue::Killed(SimEntity& entity, SimEntity*) {
    if (&entity == entity_) Clear();
}

void ProductionQueue::RemovedFromWorld(SimEntity& entity) {
    // An owner change takes the entity out and back in; HandleOwnerChange
    // refunds then.
    if (&entity == entity_ && !entity.ChangingOwner()) Clear();
}

void ProductionQueue::Disposing(SimEntity& entity) {
    if (&entity != entity_) return;
    Clear();
    ForgetRegistry();
    registry_ = nullptr;
}

// Frames ---------------------------------------------------------------------------

void ProductionQueue::Tick(SimEntity& entity) {
    // Disabled and paused differ: with all producers disabled the items are refunded and the queue
    // goes inactive, with all paused the items stay and only progress stops. If producers_ is
    // empty both flags stay false, so the tick refunds and deactivates.
    bool anyEnabled = false;
    bool anyRunning = false;
    for (const ProductionExitSpawner* producer : producers_) {
        anyEnabled = anyEnabled || !producer->IsDisabled();
        anyRunning = anyRunning || !producer->IsPaused();
    }
    if (!anyEnabled) RefundAll();
    active_ = factionAllowed_ && anyEnabled;
    AdvanceHead(entity, !anyRunning);
}

void ProductionQueue::AdvanceHead(SimEntity&, bool allPaused) {
    // Locked items go first, even while paused, so that an item whose prerequisites were lost is
    // refunded before it can take another frame. An empty queue returns before RequireAccount
    // could throw over a missing account.
    DropLockedItems();
    if (queue_.empty() || allPaused) return;
    queue_.front().Tick(RequireAccount());
}

// For steps that cannot go on without an account; Account serves those that treat a missing one as
// having no money. Refunds come through here, so clearing an empty queue needs no account, but
// refunding a single item does.
ResourceAccount& ProductionQueue::RequireAccount() const {
    ResourceAccount* account = Account();
    if (account == nullptr)
        throw NullReferenceError(
            fmt::format("The owner of the production queue '{}' has no resource account.", config_->QueueKind));
    return *account;
}

ProductionItem* ProductionQueue::FirstUnheld() noexcept {
    for (ProductionItem& item : queue_)
        if (IsUnpaused(item)) return &item;
    return nullptr;
}

void ProductionQueue::TickInTurn(ProductionItem& current) {
    const int32_t before = current.FramesLeft();
    current.Tick(RequireAccount());
    // An unchanged FramesLeft means the item made no progress, so it keeps its turn. After
    // progress, the items of its name give up their place.
    if (current.FramesLeft() == before) return;
    // Copied because current refers into queue_, which the next call reorders.
    const std::string name = current.Name();
    MoveSameNameToEnd(queue_, name);
}

// Items ------------------------------------------------------------------------------

ProductionItem ProductionQueue::MakeItem(const EntityDescriptor& descriptor, int32_t price, int32_t buildTime) {
    // The flag is shared by the callback and the tasks it queues, so what one run of FinishItem
    // notes is still known to the next. A plain captured bool would be copied into each task and
    // forgotten.
    auto notified = std::make_shared<bool>(false);
    return ProductionItem(
        *this, descriptor, price, SupplyBalance(), [this, name = descriptor.Name(), buildTime, notified] {
            std::weak_ptr<SimEntity> self = entity_->weak_from_this();
            // The callback belongs to the item, and FinishItem may erase that item from queue_, so
            // the work waits for the end of the frame. The entity may be gone by then, which is
            // why the weak pointer is tested before the queue is touched.
            entity_->World().AddFrameEndTask([this, self, name, buildTime, notified](SimulationWorld&) {
                const std::shared_ptr<SimEntity> entity = self.lock();
                if (entity == nullptr || entity->Destroyed()) return;
                FinishItem(name, buildTime, *notified);
            });
        });
}

void ProductionQueue::FinishItem(const std::string& name, int32_t buildTime, bool& notified) {
    // The queue can have changed since the task was added, so the item is sought again by name. If
    // no finished item of the name is left, for instance after a cancel, nothing happens.
    const bool anyDone = std::any_of(queue_.begin(), queue_.end(), [&](const ProductionItem& item) {
        return item.Finished() && item.Name() == name;
    });
    if (!anyDone) return;
    const EntityDescriptor* descriptor = FindDescriptor(name);
    if (descriptor == nullptr) return;
    if (descriptor->HasConfig<StructureConfig>()) {
        // A structure waits at the head for its placement.
        if (!notified) {
            notified = true;
            Notify(config_->DoneVoice, config_->DoneLine);
        }
        return;
    }
    if (Deliver(*descriptor)) {
        Notify(config_->DoneVoice, config_->DoneLine);
        return;
    }
    // Delivery failed. The flag keeps repeated failures from repeating the notice, and an item
    // with a build time of 0, as InstantBuild gives, stays silent.
    if (!notified && buildTime >= 1) {
        notified = true;
        Notify(config_->StuckVoice, config_->StuckLine);
    }
}

void ProductionQueue::Notify(const std::string& voice, const std::string& line) const {
    const ParticipantObject* owner = entity_->Owner();
    SimEntity* worldEntity = entity_->World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    // Silent unless there is both an owner to address and a notices component on the world's
    // entity. An empty voice or line skips only its own half.
    if (owner == nullptr || notices == nullptr) return;
    if (!voice.empty()) notices->PlayNotification(*owner, NotificationChannel, voice, owner->FactionName());
    if (!line.empty()) notices->ShowTextNotification(*owner, line);
}

bool ProductionQueue::ChargeNow(ProductionItem& item) {
    ResourceAccount* account = Account();
    if (account == nullptr) return false;
    // Read before TakeCash, which can draw the balance down. With 300 in storage and a price of
    // 500, 300 is recorded as paid from storage; RefundItem later returns 300 there and the other
    // 200 as cash.
    const int32_t stored = account->Resources();
    if (!account->TakeCash(item.Price(), false)) return false;
    if (stored > 0) item.SetPaidFromStorage(std::min(stored, item.Price()));
    item.SetPriceLeft(0);
    return true;
}

bool ProductionQueue::Enlist(ProductionItem item, bool hasPriority) {
    return EnlistItem(std::move(item), hasPriority, nullptr);
}

bool ProductionQueue::EnlistItem(ProductionItem item, bool hasPriority, std::vector<ProductionItem>* block) {
    const std::string& name = item.Name();
    // The block's items do not repeat: a merge places the block first.
    const bool repeating = std::any_of(queue_.begin(), queue_.end(), [&](const ProductionItem& queued) {
        return queued.Looping() && queued.Name() == name;
    });
    // Dropped before it is charged: a repeating item of the name already
    // produces it.
    if (repeating) return false;
    // Items waiting in the block are not in queue_ yet but count as if they were, both for the
    // length limit and for choosing the place below.
    const std::size_t length = queue_.size() + (block != nullptr ? block->size() : 0);
    if (static_cast<int64_t>(length) >= MaxLength) return false;
    if (config_->ChargeWhenQueued && !ChargeNow(item)) return false;
    // The item is moved below and name may refer into it, so the merge works with a copy.
    const std::string itemName = name;
    // Priority means directly behind the head, which keeps its place. With fewer than two items
    // that spot is the end of the queue, so push_back serves.
    if (hasPriority && length >= 2) {
        if (block != nullptr)
            block->push_back(std::move(item));
        else
            queue_.insert(queue_.begin() + 1, std::move(item));
    } else {
        // A block starts only once the queue holds two: it is empty here.
        queue_.push_back(std::move(item));
    }

    // A negative LoopMergeCount turns merging off. With 3, the fourth item of a name triggers it:
    // the one nearest the head becomes repeating, and the other three are refunded and erased. A
    // further item of the name is then refused at the top, which ends the order in HandleCommand.
    if (config_->LoopMergeCount < 0) return true;
    // Every item of the block is of the order's name.
    auto same = static_cast<int64_t>(block != nullptr ? block->size() : 0);
    for (const ProductionItem& queued : queue_) same += queued.Name() == itemName ? 1 : 0;
    if (same <= config_->LoopMergeCount) return true;
    // The block must be in queue_ before the scan, or its items would escape the merge and its
    // refunds.
    if (block != nullptr) PlaceBlock(*block);
    bool first = true;
    for (std::size_t i = 0; i < queue_.size();) {
        if (queue_[i].Name() != itemName) {
            ++i;
        } else if (first) {
            queue_[i].SetLooping(true);
            first = false;
            ++i;
        } else {
            RefundItem(queue_[i]);
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return true;
}

void ProductionQueue::PlaceBlock(std::vector<ProductionItem>& block) {
    if (block.empty()) return;
    // Reversed to give the order that inserting one by one behind the head would give: a queue A,
    // B and a block 1, 2, 3 become A, 3, 2, 1, B. A block gets its first item only when queue_
    // holds at least two, so begin() + 1 is valid.
    queue_.insert(queue_.begin() + 1, std::make_move_iterator(block.rbegin()), std::make_move_iterator(block.rend()));
    block.clear();
}

// Compares addresses, since several items can share a name. A reference to something outside the
// queue gives queue_.size().
std::size_t ProductionQueue::IndexOf(const ProductionItem& item) const noexcept {
    for (std::size_t i = 0; i < queue_.size(); ++i)
        if (&queue_[i] == &item) return i;
    return queue_.size();
}

bool ProductionQueue::AppendCopy(const ProductionItem& from, bool looping) {
    if (static_cast<int32_t>(queue_.size()) >= MaxLength) return false;
    // The copy takes over the price and the callback, so a repeating item goes on at the price it
    // was ordered at, even if the percentages have changed since.
    ProductionItem copy(this, from.Name(), from.Price(), from.Supply(), from.OnComplete());
    copy.SetLooping(looping);
    // Charged before it is appended: if the account cannot pay, no copy is queued and a repeating
    // item ends there.
    if (config_->ChargeWhenQueued && !ChargeNow(copy)) return false;
    queue_.push_back(std::move(copy));
    return true;
}

void ProductionQueue::Retire(const ProductionItem& item) {
    const std::size_t index = IndexOf(item);
    if (index == queue_.size()) return;
    // Moved out and erased before the copy is appended, so the copy finds room even in a queue
    // that stood at MaxLength, and item, a reference into queue_, is not used after the erase.
    ProductionItem removed = std::move(queue_[index]);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    if (removed.Looping()) AppendCopy(removed, true);
}

// Stops at the first miss, so a huge count from a command ends as soon as no item of the name is
// left.
void ProductionQueue::CancelByName(const std::string& name, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        if (!CancelOne(name)) return;
}

bool ProductionQueue::CancelOne(const std::string& name) {
    // Searched from the back, so the item nearest the head, which may already have progress, is
    // given up last.
    auto found =
        std::find_if(queue_.rbegin(), queue_.rend(), [&](const ProductionItem& item) { return item.Name() == name; });
    if (found == queue_.rend()) return false;
    // Turns the reverse iterator into an index: in a queue of three, the last item is 3 steps from
    // rend(), which gives index 2.
    const std::size_t index = static_cast<std::size_t>(std::distance(found, queue_.rend()) - 1);
    // Cancelling a repeating item ends the repeat and leaves LoopMergeCount single items: with 3,
    // the item itself and two copies, one fewer than the four that merged. There are fewer copies
    // if the queue fills up or a charge fails.
    if (queue_[index].Looping()) {
        queue_[index].SetLooping(false);
        const ProductionItem pattern = queue_[index];
        for (int32_t i = 1; i < config_->LoopMergeCount; ++i)
            if (!AppendCopy(pattern, false)) break;
        return true;
    }
    RefundItem(queue_[index]);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void ProductionQueue::HoldByName(const std::string& name, bool paused) {
    for (ProductionItem& item : queue_)
        if (item.Name() == name) {
            // Only the item nearest the head is held or released; others of the name behind it
            // keep their state.
            item.SetHold(paused);
            return;
        }
}

// Returns what was paid, split by where it came from. For a price of 500 with 200 left to pay and
// 100 paid from storage, 100 goes to storage, the price left rises to 300 and 200 goes back as
// cash. Raising the price left keeps the storage part from being paid out twice.
void ProductionQueue::RefundItem(ProductionItem& item) {
    ResourceAccount* account = &RequireAccount();
    const int32_t stored = item.PaidFromStorage();
    if (stored > 0) {
        // Into storage up to the capacity; the rest of that part is lost.
        account->GiveResources(stored);
        item.SetPriceLeft(SaturatingCast<int32_t>(static_cast<int64_t>(item.PriceLeft()) + stored));
    }
    account->GiveCash(SaturatingCast<int32_t>(static_cast<int64_t>(item.Price()) - item.PriceLeft()));
}

void ProductionQueue::RefundAll() {
    for (ProductionItem& item : queue_) RefundItem(item);
    queue_.clear();
}

void ProductionQueue::DropLockedItems() {
    // As UnlockedTypes, without building the list; a queued item passes the
    // ChargeWhenQueued filter, being queued. Items of one descriptor mostly
    // stand together, so each run of them is looked up once.
    const bool open = active_ && ListingOpen();
    const bool all = UnlockAll();
    const EntityDescriptor* last = nullptr;
    bool lastStays = false;
    // Runs backwards so that erasing leaves the indexes still to come unchanged. A queue A, A, B
    // needs two lookups, one for B and one for both A. When the queue is closed nothing is looked
    // up and every item goes.
    for (std::size_t i = queue_.size(); i-- > 0;) {
        if (i >= queue_.size()) continue;
        const EntityDescriptor* descriptor = queue_[i].Descriptor();
        if (!open || descriptor != last || last == nullptr) {
            const CatalogEntryState* state = open ? catalogue_.Find(descriptor) : nullptr;
            // UnlockAll stands in for the Unlocked flag only: an item whose descriptor has no
            // catalogue entry is dropped all the same.
            lastStays = state != nullptr && (state->Unlocked || all);
            last = descriptor;
        }
        if (lastStays) continue;
        RefundItem(queue_[i]);
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Delivery -----------------------------------------------------------------------------

ProducerPair ProductionQueue::PickProducer() const {
    // A paused producer is offered only when no enabled one is running. Deliver can so tell two
    // cases apart: with no producer it cancels an item of the name, with a paused one it leaves
    // the item waiting.
    ProducerPair firstPaused{entity_, nullptr};
    for (ProductionExitSpawner* producer : producers_) {
        if (producer->IsDisabled() || !producer->SpawnerConfig().ProducesFor(config_->QueueKind)) continue;
        if (!producer->IsPaused()) return {entity_, producer};
        if (firstPaused.Producer == nullptr) firstPaused.Producer = producer;
    }
    return firstPaused;
}

bool ProductionQueue::Deliver(const EntityDescriptor& descriptor) {
    const ProducerPair pair = PickProducer();
    if (!pair.Entity->InWorld() || pair.Entity->IsDead() || pair.Producer == nullptr) {
        CancelByName(descriptor.Name(), 1);
        return false;
    }
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    TypeIndexedSet inits;
    AddProducedInits(descriptor, inits);
    std::string type = config_->QueueKind;
    if (!UnlockAll() && producible != nullptr && producible->ProductionType.has_value())
        type = *producible->ProductionType;
    const ProductionItem* item = FinishedItemOf(descriptor);
    if (item == nullptr || pair.Producer->IsPaused()) return false;
    // A refusal leaves the finished item in the queue. Retire follows only on success, so a failed
    // attempt does not cost the owner the item.
    if (!pair.Producer->Produce(*pair.Entity, descriptor, type, inits, item->Price())) return false;
    Retire(*item);
    return true;
}

void ProductionQueue::AddProducedInits(const EntityDescriptor& descriptor, TypeIndexedSet& inits) const {
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    if (ParticipantObject* owner = entity_->Owner()) inits.Add(std::make_shared<OwnerInit>(*owner));
    // Passes the queue's own faction_ and not the owner's current one: with
    // KeepFactionOnOwnerChange, a queue that changed hands goes on with the faction it had.
    inits.Add(std::make_shared<FactionInit>(producible != nullptr ? producible->FactionOr(faction_) : faction_));
}

const ProductionItem* ProductionQueue::FinishedItemOf(const EntityDescriptor& descriptor) const {
    for (const ProductionItem& item : queue_)
        if (item.Finished() && item.Name() == descriptor.Name()) return &item;
    return nullptr;
}

// Commands ---------------------------------------------------------------------------

void ProductionQueue::HandleCommand(SimEntity&, const CommandRecord& command) {
    if (!active_) return;
    const std::string& name = command.Name();
    const bool start = name == StartCommand;
    if (!start && name != PauseCommand && name != CancelCommand) return;
    if (!command.TargetText().has_value()) return;
    const std::string& target = *command.TargetText();
    // ExtraData is a flag for a pause, where 0 releases and anything else holds, but a count for a
    // cancel or a start.
    if (name == PauseCommand) {
        HoldByName(target, command.ExtraData() != 0);
        return;
    }
    if (name == CancelCommand) {
        CancelByName(target, command.ExtraData());
        return;
    }

    // A name the rules lack, or a descriptor that cannot be produced, is
    // dropped like a start that fails a check: it comes from a peer.
    const EntityDescriptor* descriptor = FindDescriptor(target);
    if (descriptor == nullptr) return;
    const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>();
    if (producible == nullptr || !producible->QueueTypes.contains(config_->QueueKind)) return;
    const std::vector<const EntityDescriptor*> unlocked = UnlockedTypes();
    if (std::none_of(unlocked.begin(), unlocked.end(),
                     [&](const EntityDescriptor* d) { return d->Name() == descriptor->Name(); }))
        return;

    const int32_t length = static_cast<int32_t>(queue_.size());
    int32_t inQueue = 0;
    for (const ProductionItem& item : queue_) inQueue += item.Name() == descriptor->Name() ? 1 : 0;
    // OwnedCount walks the producible components of the whole world, so it runs only for a
    // descriptor that has a limit.
    const int32_t owned = producible->HasBuildLimit() ? OwnedCount(descriptor->Name()) : 0;
    // ExtraData is unsigned: 4,000,000,000 is cut to 2,147,483,647 first, as the bare cast would
    // make it negative.
    const int32_t requested = static_cast<int32_t>(std::min<uint32_t>(command.ExtraData(), ProductionQueueInt32Max));
    int32_t n = UnlockAll() ? requested
                            : ClampToLimits(requested, length, inQueue, config_->LengthCap, config_->PerTypeCap,
                                            producible->BuildLimit, owned);
    // Applies under UnlockAll too. With the queue at MaxLength, n is at most 0 and the order is
    // dropped.
    n = std::min(n, MaxLength - length);
    if (n <= 0) return;

    // Price and time are worked out once, so the items of one order share them.
    const int32_t price = PriceOf(*descriptor);
    const int32_t time = FramesFor(*descriptor, *producible);
    const bool priority = !command.Queued();
    std::vector<ProductionItem> block;
    try {
        for (int32_t i = 0; i < n; ++i) {
            // Asked again each round because charging lowers the balance: with 1000 held, a price
            // of 400 and five requested, two are queued and the third stops at 200.
            if (config_->ChargeWhenQueued && Held() < price) break;
            // What refuses an item (a repeating one of the name, a full
            // queue, a price the account cannot pay) refuses the rest of the
            // order.
            if (!EnlistItem(MakeItem(*descriptor, price, time), priority, priority ? &block : nullptr)) break;
        }
    } catch (...) {
        // Items in the block may already be charged. Placing them before rethrowing keeps them in
        // the queue, where they can still be built or refunded.
        PlaceBlock(block);
        throw;
    }
    // Does nothing when a merge has already placed the block.
    PlaceBlock(block);
}

int32_t ProductionQueue::OwnedCount(const std::string& name) const {
    const ParticipantObject* owner = entity_->Owner();
    int32_t owned = 0;
    for (const auto& [entity, producible] : entity_->World().Components().All<ProducibleComponent>())
        if (entity->Owner() == owner && entity->DescriptorName() == name) owned += 1;
    return owned;
}

// Catalogue ----------------------------------------------------------------------------

const EntityDescriptor* ProductionQueue::FindDescriptor(std::string_view name) const {
    // Looked up in lower case, so the spelling in a command need not match. HandleCommand
    // therefore compares the descriptor's own name, not the text it was sent.
    const ReadOnlyLookup* table = entity_->World().EntityDescriptors();
    return table != nullptr ? table->TryGetValue(AsciiLowerCase(name)) : nullptr;
}

std::vector<const EntityDescriptor*> ProductionQueue::CandidatesOfKind(std::string_view queueType) const {
    std::vector<const EntityDescriptor*> candidates;
    const ReadOnlyLookup* table = entity_->World().EntityDescriptors();
    if (table == nullptr) return candidates;
    for (const auto& [name, descriptor] : *table) {
        if (name.starts_with('^')) continue;
        const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>();
        if (producible != nullptr && producible->QueueTypes.contains(std::string(queueType)))
            candidates.push_back(descriptor.get());
    }
    return candidates;
}

void ProductionQueue::RebuildCatalog() {
    catalogue_.Clear();
    // An inactive queue ends here with an empty catalogue and nothing registered, so it needs no
    // registry.
    if (!active_) return;
    PrerequisiteRegistry* registry = Registry();
    if (registry == nullptr)
        throw NullReferenceError(fmt::format(
            "The owner of the production queue '{}' has no prerequisite registry to build its catalogue with.",
            config_->QueueKind));
    for (const EntityDescriptor* descriptor : CandidatesOfKind(config_->QueueKind)) {
        // The entry goes in before the registry learns of it: the registry's callbacks pass
        // through EntryFor, which throws for a key the catalogue lacks.
        catalogue_.Set(descriptor, CatalogEntryState{});
        const ProducibleConfig& producible = descriptor->GetConfig<ProducibleConfig>();
        registry->Add(descriptor->Name(), producible.Prerequisites, producible.BuildLimit, *this);
    }
}

CatalogEntryState& ProductionQueue::EntryFor(const std::string& key) {
    CatalogEntryState* state = catalogue_.Find(FindDescriptor(key));
    if (state == nullptr)
        throw InvalidOperationError(fmt::format("The production catalogue holds no entry '{}'.", key));
    return *state;
}

// Unlocked and Listed are separate: ListedTypes shows an entry that has either, so hiding an
// unlocked one does not take it off the list, while ordering looks at Unlocked alone.
void ProductionQueue::SwitchOn(const std::string& key) { EntryFor(key).Unlocked = true; }
void ProductionQueue::SwitchOff(const std::string& key) { EntryFor(key).Unlocked = false; }
void ProductionQueue::Hidden(const std::string& key) { EntryFor(key).Listed = false; }
void ProductionQueue::Shown(const std::string& key) { EntryFor(key).Listed = true; }

std::vector<const EntityDescriptor*> ProductionQueue::ListedTypes() const {
    std::vector<const EntityDescriptor*> listed;
    if (!ListingOpen()) return listed;
    listed.reserve(catalogue_.Count()); // the palette asks every tick
    const bool all = UnlockAll();
    for (const auto& [descriptor, state] : catalogue_)
        if (all || state.Listed || state.Unlocked) listed.push_back(descriptor);
    return listed;
}

std::vector<const EntityDescriptor*> ProductionQueue::UnlockedTypes() const {
    std::vector<const EntityDescriptor*> unlocked;
    if (!ListingOpen() || !active_) return unlocked;
    const bool all = UnlockAll();
    for (const auto& [descriptor, state] : catalogue_) {
        if (!all && !state.Unlocked) continue;
        // What costs too much is left out unless one is already queued, since paying for an item
        // must not make it look locked. With a price of 500 and 100 held, the descriptor is
        // missing while none is queued and present while one is; HandleCommand still refuses a
        // second.
        if (config_->ChargeWhenQueued && PriceOf(*descriptor) > Held() && !HasQueued(*descriptor)) continue;
        unlocked.push_back(descriptor);
    }
    return unlocked;
}

bool ProductionQueue::HasUnlockedTypes() const {
    // Leaves out the price filter of UnlockedTypes, so it can answer true while that list is empty
    // for want of money.
    if (!active_ || !ListingOpen()) return false;
    if (UnlockAll()) return !catalogue_.Empty();
    return std::any_of(catalogue_.begin(), catalogue_.end(),
                       [](const Catalogue::Entry& e) { return e.second.Unlocked; });
}

bool ProductionQueue::IsUnlocked(const EntityDescriptor& descriptor) const {
    // Even under UnlockAll a catalogue entry is needed. Neither the price nor the state of the
    // producers is looked at here.
    const CatalogEntryState* state = catalogue_.Find(&descriptor);
    if (state == nullptr) return false;
    return state->Unlocked || UnlockAll();
}

bool ProductionQueue::HasQueued(const EntityDescriptor& descriptor) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [&](const ProductionItem& item) { return item.Name() == descriptor.Name(); });
}

bool ProductionQueue::CheckEnlist(const EntityDescriptor& descriptor, std::string& voice, std::string& line) const {
    // Set to the refusal texts at the start, so that a plain return of false carries them; the cap
    // and accept branches replace them.
    voice = config_->StuckVoice;
    line = config_->StuckLine;
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    if (producible == nullptr) return false;
    if (UnlockAll()) {
        voice = config_->AcceptVoice;
        line = config_->AcceptLine;
        return true;
    }
    if (config_->ChargeWhenQueued) {
        const PriceConfig* price = descriptor.GetConfigOrDefault<PriceConfig>();
        if ((price != nullptr ? price->Cost : 0) > Held()) return false;
    }
    const int64_t length = static_cast<int64_t>(queue_.size());
    // A LengthCap or PerTypeCap of 0 or below means no cap.
    if (config_->LengthCap > 0 && length >= config_->LengthCap) {
        voice = config_->CapVoice;
        line = config_->CapLine;
        return false;
    }
    int32_t inQueue = 0;
    for (const ProductionItem& item : queue_) inQueue += item.Name() == descriptor.Name() ? 1 : 0;
    if (config_->PerTypeCap >= 1 && inQueue >= config_->PerTypeCap) {
        voice = config_->CapVoice;
        line = config_->CapLine;
        return false;
    }
    // Queued items count as if already owned: with a BuildLimit of 3, two owned and one queued,
    // another is refused. This refusal keeps the stuck texts, unlike the caps above.
    if (producible->HasBuildLimit() &&
        static_cast<int64_t>(OwnedCount(descriptor.Name())) + inQueue >= producible->BuildLimit)
        return false;
    voice = config_->AcceptVoice;
    line = config_->AcceptLine;
    return true;
}

int32_t ProductionQueue::PriceOf(const EntityDescriptor& descriptor) const {
    const PriceConfig* price = descriptor.GetConfigOrDefault<PriceConfig>();
    // A descriptor without a PriceConfig is free. The sources are asked anew on each call, so the
    // price can change between orders as prerequisites come and go.
    if (price == nullptr) return 0;
    PercentList percentages;
    for (const PricePercentSource* source : descriptor.ConfigsOfType<PricePercentSource>())
        percentages.Add(source->PricePercent(Registry(), config_->QueueKind));
    return ApplyPercentModifiers(price->Cost, percentages.View());
}

int32_t ProductionQueue::FramesFor(const EntityDescriptor& descriptor, const ProducibleConfig& producible) const {
    if (InstantBuild()) return 0;
    // A BuildDuration of -1 takes the price, with its percentages already applied, as the base
    // time: a price of 800 gives a base of 800, so a discount also shortens the build. The time
    // percentages then come on top.
    const int32_t t = producible.BuildDuration == -1 ? PriceOf(descriptor) : producible.BuildDuration;
    PercentList percentages;
    for (const TimePercentSource* source : descriptor.ConfigsOfType<TimePercentSource>())
        percentages.Add(source->TimePercent(Registry(), config_->QueueKind));
    percentages.Add(producible.BuildDurationPercent);
    percentages.Add(config_->QueueTimePercent);
    return ApplyPercentModifiers(t, percentages.View());
}

const TypeInfo& ProductionQueue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionQueue>("ProductionQueue")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<KilledListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("ItemsSyncValue", &ProductionQueue::ItemsSyncValue)
                                      .Synced();
    return info;
}

// Folds the items, in queue order, into one number for the sync check. Peers must feed the same
// fields in the same order, so a change here has to reach all of them together.
int32_t ProductionQueue::ItemsSyncValue() const noexcept {
    SyncDigest digest;
    for (const ProductionItem& item : queue_)
        digest.AddText(item.Name())
            .Add(item.FramesTotal())
            .Add(item.FramesLeft())
            .Add(item.PriceLeft())
            .AddFlag(item.OnHold())
            .AddFlag(item.Finished());
    return digest.Value();
}

} // namespace Veltor::Common
