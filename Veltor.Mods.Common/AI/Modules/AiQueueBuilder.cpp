/*
 * Runs a bot's construction for one queue type, from deciding that a building is wanted to
 * commanding where it stands. Tick counts down the failure pause and the water recheck, then takes
 * a snapshot of the owned buildings and hands each queue to TickQueue. An empty queue leads
 * through ChooseNextBuilding to a start command, a finished item through ChooseSite or PlugSite to
 * a placement command, and an item without a site to a cancel command. The snapshot and the power
 * reserve feed the caps, shares and power tests, so they must be refreshed before a queue is
 * handled. Failed placements add up across queues and, at the limit, stop new starts until the
 * base has changed.
 */
#include "Veltor.Mods.Common/AI/Modules/AiQueueBuilder.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Collections/LevelHeap.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModule.h"
#include "Veltor.Mods.Common/AI/Modules/AiBaseModuleConfig.h"
#include "Veltor.Mods.Common/AI/Modules/AreaTest.h"
#include "Veltor.Mods.Common/AI/MapRing.h"
#include "Veltor.Mods.Common/AI/Modules/ProductionCommandRecord.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// A random order of the cells: the engine's shuffle, drawn as it goes.
std::vector<PackedCell> Shuffled(std::vector<PackedCell> cells, MtRandom& random) {
    // Collecting the whole sequence takes its draws at once, so the variant draw that follows in
    // FindSite doesn't depend on which cell later fits.
    std::vector<PackedCell> out;
    out.reserve(cells.size());
    for (PackedCell cell : ShuffleSequence(std::move(cells), random)) out.push_back(cell);
    return out;
}

// The square is enough for comparing distances, so no root is taken. Widening to 64 bits before
// subtracting keeps the products from overflowing.
int64_t SquaredCellDistance(PackedCell a, PackedCell b) noexcept {
    const int64_t dx = int64_t{a.X()} - b.X();
    const int64_t dy = int64_t{a.Y()} - b.Y();
    return dx * dx + dy * dy;
}

// One ring cell waiting in FindSite's heap. Order is the cell's index in the ring vector: it
// breaks ties and leads back to the cell after a pop.
struct RingEntry {
    int64_t Distance;
    int32_t Order;
};
// Three-way comparison, negative when a comes first. Order differs between the entries of one
// ring, so two of them never compare equal and the order they are served in is fixed.
struct RingEntryOrder {
    int operator()(const RingEntry& a, const RingEntry& b) const noexcept {
        if (a.Distance != b.Distance) return a.Distance < b.Distance ? -1 : 1;
        return a.Order < b.Order ? -1 : a.Order > b.Order ? 1 : 0;
    }
};

} // namespace

// Reads the module's config at once, so the module must be able to answer Config() before it
// creates its builders. With no naval factory names the water state starts as NoCheck, which
// neither test in Tick matches, so the area search there is skipped for good.
AiQueueBuilder::AiQueueBuilder(std::string queueType, AiBaseModule& module, ParticipantObject& participant,
                               SupplyBalanceComponent* power, ResourceAccount* account, ResourceLayer* resourceLayer)
    : queueType_(std::move(queueType)), module_(&module), world_(&participant.World()), participant_(&participant),
      power_(power), account_(account), resourceLayer_(resourceLayer), failurePauseTicks_(module.Config().FailurePause),
      powerReserve_(module.Config().PowerReserveFloor),
      waterState_(module.Config().NavalFactoryNames.empty() ? Water::NoCheck : Water::Untested) {}

const AiBaseModuleConfig& AiQueueBuilder::Config() const noexcept { return module_->Config(); }

// Cash and stored resources count alike. Without an account the funds are 0, so a positive
// BuildCashFloor then keeps queues from being started.
int64_t AiQueueBuilder::Funds() const noexcept {
    return account_ == nullptr ? 0 : int64_t{account_->Cash()} + account_->Resources();
}

bool AiQueueBuilder::IsOwn(const SimEntity& entity) const noexcept { return entity.Owner() == participant_; }

// Scans the world anew on each call. The choice of a building works on the copy Tick keeps in
// ownBuildings_, while the failure and water checks call this for the present state.
std::vector<SimEntity*> AiQueueBuilder::Buildings() const {
    std::vector<SimEntity*> out;
    for (SimEntity& e : world_->Components().EntitiesWith<FootprintComponent>())
        if (IsOwn(e)) out.push_back(&e);
    return out;
}

int32_t AiQueueBuilder::ProviderCount() const {
    int32_t count = 0;
    for (SimEntity& e : world_->Components().EntitiesWith<PlacementProvider>())
        if (IsOwn(e)) ++count;
    return count;
}

// Contributions that need a flag are left out, since a new building may not have it. Negative
// amounts lower the sum, and the total is clamped instead of wrapping when it is narrowed.
int32_t AiQueueBuilder::PowerYield(const EntityDescriptor& descriptor) {
    int64_t sum = 0;
    for (const ComponentConfig* config : descriptor.OrderedComponentConfigs())
        if (auto* supply = TypeCast<const SupplyContributionComponentConfig>(config))
            if (supply->EnabledWithNoFlags()) sum += supply->Amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// With floor 100, step 20, step size 5 and ceiling 200, 12 buildings give 12 / 5 = 2 whole steps
// and a reserve of 140; 40 buildings give 260, held at 200. A step size below 1 counts as 1, which
// avoids a division by zero.
int32_t AiQueueBuilder::ReserveFor(const AiBaseModuleConfig& config, int32_t buildings) noexcept {
    const int64_t steps = buildings / std::max(config.PowerReserveStepSize, 1);
    const int64_t value = int64_t{config.PowerReserveFloor} + int64_t{config.PowerReserveStep} * steps;
    // Ceiling first, then floor: a floor above the ceiling wins.
    const int64_t held =
        std::max<int64_t>(std::min<int64_t>(value, config.PowerReserveCeiling), config.PowerReserveFloor);
    return static_cast<int32_t>(held);
}

// Compares by multiplying, so nothing is lost to integer division. With share 20 and 10 buildings,
// a count of 2 passes (200 <= 200) and one more may start; a count of 3 fails (300 > 200). With no
// buildings at all, a count of 0 still passes.
bool AiQueueBuilder::ShareAllows(int32_t count, int32_t share, int32_t buildings) noexcept {
    return int64_t{count} * 100 <= int64_t{share} * buildings;
}

// Measures the surplus against the reserve that grows with the base, as Tick last computed it.
// Without a supply component power is never low.
bool AiQueueBuilder::LowPower() const noexcept {
    return power_ != nullptr && int64_t{power_->Supply()} - power_->Demand() < powerReserve_;
}

// Asks for the surplus after the building is added, and compares it with the fixed floor, not the
// grown reserve. With supply 100, demand 90, a yield of -20 and a floor of 0 the result is -10, so
// the answer is no.
bool AiQueueBuilder::HasPowerFor(const EntityDescriptor& descriptor) const {
    if (power_ == nullptr) return true;
    return int64_t{power_->Supply()} - power_->Demand() + PowerYield(descriptor) >= Config().PowerReserveFloor;
}

// Searches by WaterCheckRadius around the present buildings, whereas the test in Tick uses
// BaseRingOuter. It scans entities and map on each call, so callers put it behind their cheaper
// conditions.
bool AiQueueBuilder::WaterNearby() const {
    const GridMap* map = world_->Map();
    if (map == nullptr) return false;
    const std::vector<SimEntity*> buildings = Buildings();
    return AreaTest(*map, buildings, Config().WaterCheckRadius, Config().WaterTypes);
}

void AiQueueBuilder::Debug(std::string_view format, std::vector<std::string> arguments) const {
    WriteBotDebugLine(format, arguments);
}

// Counts in the snapshot Tick took, so buildings placed since then aren't included.
int32_t AiQueueBuilder::OwnedOfName(const std::string& name) const {
    return static_cast<int32_t>(std::count_if(ownBuildings_.begin(), ownBuildings_.end(),
                                              [&](const SimEntity* e) { return e->DescriptorName() == name; }));
}

void AiQueueBuilder::Tick(BotController& bot, std::span<ProductionQueue* const> queues) {
    const AiBaseModuleConfig& config = Config();
    // Runs down on each call while the limit is reached, even when the wait below ends the call
    // early. Once the pause is over, a lost building or a gained provider clears the failures, as
    // either may have opened up room; otherwise a new pause starts. If 12 buildings and 2
    // providers were stored, 11 buildings or 3 providers are enough.
    if (failureCount_ >= config.FailureLimit) {
        if (--failurePauseTicks_ <= 0) {
            const int32_t buildings = static_cast<int32_t>(Buildings().size());
            const int32_t providers = ProviderCount();
            if (buildings < cachedBuildingCount_ || providers > cachedProviderCount_)
                failureCount_ = 0;
            else
                failurePauseTicks_ = config.FailurePause;
        }
    }
    // Untested leads to Enough or Missing. Enough is final, while Missing can go back to Untested
    // below.
    if (waterState_ == Water::Untested) {
        const GridMap* map = world_->Map();
        const std::vector<SimEntity*> buildings = Buildings();
        if (map != nullptr && AreaTest(*map, buildings, config.BaseRingOuter, config.WaterTypes)) {
            waterState_ = Water::Enough;
        } else {
            waterState_ = Water::Missing;
            baseRecheckTicks_ = config.BaseRecheckWait;
        }
    }
    // A state set to Missing just above falls through to here, so the wait already counts this
    // call. A retest needs more providers than the cached count, which TickQueue also stores at
    // the failure limit. The new test runs on the next call, as the Untested block has been
    // passed.
    if (waterState_ == Water::Missing && --baseRecheckTicks_ <= 0) {
        const int32_t providers = ProviderCount();
        if (providers > cachedProviderCount_) {
            cachedProviderCount_ = providers;
            waterState_ = Water::Untested;
        }
    }
    // Stands after the two countdowns so that they advance on each call, and before the costlier
    // scans and choices.
    if (waitTicks_ >= 1) return;

    // The order matters: the reserve is computed from the size of this snapshot, and the queues
    // below rely on both.
    ownBuildings_ = Buildings();
    powerReserve_ = ReserveFor(config, static_cast<int32_t>(ownBuildings_.size()));
    startedThisTick_ = false;
    bool active = false;
    // Goes through all queues without stopping at the first active one, so a finished item in a
    // later queue is still placed in the same pass.
    for (ProductionQueue* queue : queues)
        if (TickQueue(bot, *queue)) active = true;
    // The jitter spreads out the passes. A negative WaitJitter counts as 0, so the range given to
    // the generator is never reversed.
    waitTicks_ =
        (active ? config.BusyWait : config.IdleWait) + world_->LocalRandom().Next(0, std::max(config.WaitJitter, 0));
}

bool AiQueueBuilder::TickQueue(BotController& bot, ProductionQueue& queue) {
    const AiBaseModuleConfig& config = Config();
    const ProductionItem* current = queue.HeadItem();
    if (current == nullptr) {
        // At the failure limit nothing new is started. Returning true makes Tick use the busy wait
        // although the queue is empty.
        if (failureCount_ >= config.FailureLimit) return true;
        // The funds are judged before any command has been carried out, so the flag holds a pass
        // to one start across all queues; a second would count the same money again.
        if (Funds() < config.BuildCashFloor || startedThisTick_) return false;
        const EntityDescriptor* item = ChooseNextBuilding(queue);
        if (item == nullptr) return false;
        bot.QueueCommand(ProductionCommandRecord(ProductionQueue::StartCommand, queue, item->Name(), false));
        startedThisTick_ = true;
        return true;
    }
    // The head item is still in production, so there is nothing to place yet.
    if (!current->Finished()) return true;

    const std::string name = current->Name();
    // If the queue doesn't know the name, no site is looked for and the item ends in the cancel
    // branch below.
    const EntityDescriptor* descriptor = queue.FindDescriptor(name);
    std::optional<AiBuildSite> site;
    const bool plug = descriptor != nullptr && descriptor->HasConfig<PlugConfig>();
    if (descriptor != nullptr) {
        if (plug) {
            site = PlugSite(*descriptor);
        } else {
            SiteKind kind = SiteKind::NearBase;
            // The draw is made for defence names alone. With a chance of 30, draws 0 to 29 go
            // toward the enemy. A defence that loses the draw can still be placed as economy if
            // its name is in both sets, and otherwise goes near the base.
            if (config.DefenseNames.contains(name) && world_->LocalRandom().Next(100) < config.ForwardDefenseChance)
                kind = SiteKind::TowardEnemy;
            else if (config.EconomyNames.contains(name))
                kind = SiteKind::Economy;
            site = ChooseSite(*descriptor, true, kind);
        }
    }
    if (site.has_value() && world_->Map() != nullptr && participant_->ParticipantEntity() != nullptr) {
        // One success wipes the count, so the limit is about failures in a row.
        failureCount_ = 0;
        // Plugs go through the placement component's own plug command.
        const std::string_view command =
            plug ? PlacementCommandComponent::PlugPlacementCommand : PlacementCommandComponent::SinglePlacementCommand;
        // The variant travels in the X part of the extra cell, and the queue's entity is named by
        // its id. FindSite's choice must arrive unchanged, since the site was tested with that
        // variant's footprint.
        CommandRecord record(std::string(command), participant_->ParticipantEntity()->shared_from_this(),
                             CommandTarget::Cell(*world_->Map(), site->Cell, 0), name, false, nullptr,
                             PackedCell(site->Variant, 0, 0), CommandRecord::IdOrNone(&queue.Entity()), nullptr);
        record.SetSilent(true);
        bot.QueueCommand(record);
        return true;
    }
    Debug("Bot {} cannot place {}.", {participant_->InternalName(), name});
    // Cancelling frees the head of the queue; a finished item that can't be placed would otherwise
    // block it.
    bot.QueueCommand(ProductionCommandRecord(ProductionQueue::CancelCommand, queue, name, false));
    // Equality stores the counts once, on the failure that reaches the limit. Further failures go
    // past it and leave the values Tick compares with untouched.
    if (++failureCount_ == config.FailureLimit) {
        cachedBuildingCount_ = static_cast<int32_t>(Buildings().size());
        cachedProviderCount_ = ProviderCount();
    }
    return true;
}

// Takes the first own host that accepts this plug type, and the cell is the host's location plus
// its configured offset. Plugs have no variants, so the variant is 0. Without a host the result is
// empty and TickQueue cancels the item.
std::optional<AiBuildSite> AiQueueBuilder::PlugSite(const EntityDescriptor& descriptor) const {
    const std::string& type = descriptor.GetConfig<PlugConfig>().PlugType;
    for (const auto& [entity, host] : world_->Components().All<VariantFlagComponent>()) {
        if (!IsOwn(*entity) || !host->CanApply(type)) continue;
        return AiBuildSite{entity->Location() + host->Config().PlugCellOffset, 0};
    }
    return std::nullopt;
}

const EntityDescriptor* AiQueueBuilder::PickProducible(const std::set<std::string>& names,
                                                       std::span<const EntityDescriptor* const> buildable,
                                                       bool byPowerYield) {
    const AiBaseModuleConfig& config = Config();
    std::vector<const EntityDescriptor*> candidates;
    for (const EntityDescriptor* d : buildable) {
        if (!names.contains(d->Name())) continue;
        // The cap is compared with finished buildings: a cap of 2 drops the name once 2 are owned.
        // A name without an entry has no cap.
        const int32_t* cap = config.CapByName.Find(d->Name());
        if (cap != nullptr && OwnedOfName(d->Name()) >= *cap) continue;
        candidates.push_back(d);
    }
    if (candidates.empty()) return nullptr;
    if (!byPowerYield)
        return candidates[static_cast<std::size_t>(
            world_->LocalRandom().Next(static_cast<int32_t>(candidates.size())))];
    const EntityDescriptor* best = candidates.front();
    int32_t bestYield = PowerYield(*best);
    for (const EntityDescriptor* d : candidates) {
        const int32_t yield = PowerYield(*d);
        // The strict comparison keeps the earlier candidate on a tie.
        if (yield > bestYield) {
            best = d;
            bestYield = yield;
        }
    }
    return best;
}

// Has three outcomes: the drawn building if power allows it, the given power building if not, or
// null when neither is available. On null the caller moves on to its next rule, so a lack of power
// doesn't end the whole choice.
const EntityDescriptor* AiQueueBuilder::PickWithPower(const std::set<std::string>& names,
                                                      std::span<const EntityDescriptor* const> buildable,
                                                      const EntityDescriptor* power, const char* reason) {
    const EntityDescriptor* choice = PickProducible(names, buildable, false);
    if (choice == nullptr) return nullptr;
    if (HasPowerFor(*choice)) {
        Debug("Bot {} decided to build {}: " + std::string(reason) + ".",
              {participant_->InternalName(), choice->Name()});
        return choice;
    }
    if (power != nullptr) {
        Debug("Bot {} decided to build {}: power for " + std::string(reason) + " first.",
              {participant_->InternalName(), power->Name()});
        return power;
    }
    return nullptr;
}

// Works through fixed priorities, and the first rule to give a building wins: low power, economy
// minimum, factories, naval factories, storage, and last the configured shares. Moving a rule
// changes what the bot builds first when several apply.
const EntityDescriptor* AiQueueBuilder::ChooseNextBuilding(ProductionQueue& queue) {
    const AiBaseModuleConfig& config = Config();
    const std::vector<const EntityDescriptor*> buildable = queue.UnlockedTypes();
    const EntityDescriptor* power = PickProducible(config.PowerNames, buildable, true);
    // A power building that adds nothing wouldn't end a shortage, so a yield of at least 1 is
    // needed before the low-power rule or the share loop turns to it.
    const bool powerUseful = power != nullptr && PowerYield(*power) >= 1;
    const bool low = LowPower();
    const int64_t funds = Funds();

    if (low && powerUseful) {
        Debug("Bot {} decided to build {}: low power.", {participant_->InternalName(), power->Name()});
        return power;
    }
    if (!module_->HasEnoughEconomy())
        if (const EntityDescriptor* d = PickWithPower(config.EconomyNames, buildable, power, "economy minimum"))
            return d;
    if (config.FactoryCashLevel > 0 && funds > config.FactoryCashLevel)
        if (const EntityDescriptor* d = PickWithPower(config.FactoryNames, buildable, power, "cash to spare")) return d;
    // WaterNearby comes last because it searches the map; the state and the cash are cheap to test
    // first.
    if (waterState_ == Water::Enough && config.FactoryCashLevel >= 1 && funds > config.FactoryCashLevel &&
        WaterNearby())
        if (const EntityDescriptor* d = PickWithPower(config.NavalFactoryNames, buildable, power, "water-side cash"))
            return d;
    // True above 80 percent full, without division: with a capacity of 1000, 800 isn't enough and
    // 801 is. The 64-bit products can't overflow.
    if (account_ != nullptr && int64_t{account_->Resources()} * 10 > int64_t{account_->Capacity()} * 8)
        if (const EntityDescriptor* d = PickWithPower(config.StorageNames, buildable, power, "storage full")) return d;

    std::vector<std::pair<std::string, int32_t>> shares;
    for (const auto& [name, share] : config.ShareByName) shares.emplace_back(name, share);
    const int32_t buildings = static_cast<int32_t>(ownBuildings_.size());
    // The random order gives each name a chance to come first; in a fixed order the early names
    // would win whenever several are under their share.
    for (const auto& [name, share] : ShuffleSequence(std::move(shares), world_->LocalRandom())) {
        if (const int32_t* earliest = config.EarliestTickByName.Find(name);
            earliest != nullptr && *earliest > world_->FrameNumber())
            continue;
        const auto found = std::find_if(buildable.begin(), buildable.end(),
                                        [&name = name](const EntityDescriptor* d) { return d->Name() == name; });
        if (found == buildable.end()) continue;
        // Includes buildings in production, so that several queues don't overshoot the same share
        // or cap.
        const int32_t count = OwnedOfName(name) + module_->ProducingCountOf(name);
        if (!ShareAllows(count, share, buildings)) continue;
        if (const int32_t* cap = config.CapByName.Find(name); cap != nullptr && *cap <= count) continue;
        // A Missing state rejects the name without the search. In the other states water must be
        // found near the present buildings.
        if (config.NavalFactoryNames.contains(name) && (waterState_ == Water::Missing || !WaterNearby())) continue;
        const EntityDescriptor& descriptor = **found;
        // Puts power first if it is low now or would be after this building. When no useful power
        // building can be had, the test fails and the building is started in spite of the
        // shortage.
        if (power_ != nullptr && (low || !HasPowerFor(descriptor)) && powerUseful) {
            const char* why = power_->Supply() < power_->Demand() ? "outage in progress"
                              : power_->OutageRemaining() > 0     ? "outage ticks remaining"
                                                                  : "shortage to come";
            Debug("Bot {} decided to build {}: " + std::string(why) + ".",
                  {participant_->InternalName(), power->Name()});
            return power;
        }
        Debug("Bot {} decided to build {}: share {} of {} buildings, {} counted.",
              {participant_->InternalName(), name, std::to_string(share), std::to_string(buildings),
               std::to_string(count)});
        return &descriptor;
    }
    return nullptr;
}

// Turns the kind of site into a ring centre and a target for FindSite. Equal cells ask for a
// random spot in the ring, different ones for the spot nearest the target.
std::optional<AiBuildSite> AiQueueBuilder::ChooseSite(const EntityDescriptor& descriptor, bool nearBase,
                                                      SiteKind kind) {
    const AiBaseModuleConfig& config = Config();
    const GridMap* map = world_->Map();
    if (map == nullptr || !descriptor.HasConfig<FootprintComponentConfig>()) return std::nullopt;
    const PackedCell centre = module_->PickBaseCell();
    switch (kind) {
    case SiteKind::NearBase:
        return FindSite(descriptor, centre, centre, config.BaseRingInner,
                        nearBase ? config.BaseRingOuter : map->Shape().MaximumRange(), nearBase);
    // The ring lies around the defence cell, and the target is the enemy building closest to it.
    // Height is ignored. With no enemy building the target stays the base centre, so the defence
    // faces back to the base.
    case SiteKind::TowardEnemy: {
        const PackedCell defense = module_->DefenseCell();
        const Int3Position from = map->CellCentre(defense);
        PackedCell target = centre;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (SimEntity& e : world_->Components().EntitiesWith<FootprintComponent>()) {
            // Ownerless entities are dropped before the stance is asked for, which needs an owner.
            if (e.IsDead() || e.Owner() == nullptr) continue;
            if (participant_->StanceToward(e.Owner()) != ParticipantRelation::Enemy) continue;
            const Int3Position p = e.CenterPosition();
            const int64_t dx = int64_t{p.X} - from.X, dy = int64_t{p.Y} - from.Y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                target = e.Location();
            }
        }
        return FindSite(descriptor, defense, target, config.DefenseRingInner, config.DefenseRingOuter, nearBase);
    }
    // Tries to build close to resources: cells in the base ring that hold some become targets in
    // random order, up to ResourceCellTries of them. If there is no layer, no such cell or no fit,
    // it falls back to a random place in the same ring.
    case SiteKind::Economy: {
        if (resourceLayer_ == nullptr)
            return FindSite(descriptor, centre, centre, config.BaseRingInner, config.BaseRingOuter, nearBase);
        std::vector<PackedCell> cells;
        for (PackedCell cell : MapRingCells(*map, centre, config.BaseRingInner, config.BaseRingOuter))
            if (!resourceLayer_->ContentsAt(cell).Type.empty()) cells.push_back(cell);
        int32_t tries = 0;
        for (PackedCell cell : ShuffleSequence(std::move(cells), world_->LocalRandom())) {
            if (tries++ >= config.ResourceCellTries) break;
            if (auto site = FindSite(descriptor, centre, cell, config.BaseRingInner, config.BaseRingOuter, nearBase))
                return site;
        }
        return FindSite(descriptor, centre, centre, config.BaseRingInner, config.BaseRingOuter, nearBase);
    }
    }
    return std::nullopt;
}

// Takes the arc sine of |dx| over the length, scaled to 1024, and then mirrors it by the signs.
// For (3, -4) the length is 5 and the argument 3 * 1024 / 5 = 614; as dx is positive and dy
// negative, the angle is used as it is.
TurnAngle AiQueueBuilder::FacingToward(int32_t dx, int32_t dy) {
    const int64_t lengthSquared = int64_t{dx} * dx + int64_t{dy} * dy;
    // Nothing to face: straight ahead, and no division by a zero length.
    if (lengthSquared == 0) return TurnAngle::Zero;
    const int64_t length = IntegerSqrt64(lengthSquared);
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    const int64_t absX = dx < 0 ? -int64_t{dx} : int64_t{dx};
    const int32_t a0 = TurnAngle::ArcSin(static_cast<int32_t>(std::min<int64_t>(absX * 1024 / length, 1024))).Angle();
    if (dx > 0) return TurnAngle(dy >= 0 ? 512 - a0 : a0);
    if (dx < 0) return TurnAngle(dy >= 0 ? 512 + a0 : -a0);
    return TurnAngle(a0);
}

// Index 0 stands for the descriptor itself, hence variantCount + 1 usable entries: with 2 variants
// and 5 facings the first 3 are compared. An empty list gives 0.
int32_t AiQueueBuilder::ClosestFacing(std::span<const TurnAngle> facings, int32_t variantCount, TurnAngle angle) {
    // One facing per choice: entries past the last variant choose nothing.
    const std::size_t usable =
        std::min<std::size_t>(facings.size(), static_cast<std::size_t>(std::max(variantCount, 0)) + 1);
    int32_t best = 0;
    int32_t bound = 1024;
    for (std::size_t i = 0; i < usable; ++i) {
        // Subtracts both ways and takes the smaller result, so two angles on either side of the
        // zero point count as close.
        const int32_t difference = std::min((angle - facings[i]).Angle(), (facings[i] - angle).Angle());
        if (difference < bound) {
            bound = difference;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

// Settles the variant first and then looks for a cell, because each variant has its own footprint.
// If the chosen variant fits nowhere in the ring the result is empty; other variants aren't tried.
std::optional<AiBuildSite> AiQueueBuilder::FindSite(const EntityDescriptor& descriptor, PackedCell centre,
                                                    PackedCell target, int32_t inner, int32_t outer, bool nearBase) {
    const GridMap* map = world_->Map();
    if (map == nullptr) return std::nullopt;
    std::vector<PackedCell> cells = MapRingCells(*map, centre, inner, outer);
    if (cells.empty()) return std::nullopt;

    const PlacementVariantsConfig* variants = descriptor.GetConfigOrDefault<PlacementVariantsConfig>();
    const int32_t variantCount = variants == nullptr ? 0 : static_cast<int32_t>(variants->Variants.size());
    MtRandom& random = world_->LocalRandom();
    int32_t choice = 0;
    // Toward a target the cells come nearest first, ties in ring order:
    // a heap over (distance, ring index) serves them in that total order
    // without sorting the whole ring for the few cells usually tried.
    LevelHeap<RingEntry, RingEntryOrder> nearest;
    if (target == centre) {
        cells = Shuffled(std::move(cells), random);
        // With 3 variants the draw gives 0 to 3, where 0 is the descriptor itself.
        if (variantCount > 0) choice = random.Next(variantCount + 1);
    } else {
        for (std::size_t i = 0; i < cells.size(); ++i)
            nearest.Add(RingEntry{SquaredCellDistance(cells[i], target), static_cast<int32_t>(i)});
        // Configured facings settle the variant by the direction from centre to target, without a
        // draw. Variants without facings are still drawn.
        if (variants != nullptr && !variants->Facings.empty()) {
            const Int3Offset toward = map->CellCentre(target) - map->CellCentre(centre);
            choice = ClosestFacing(variants->Facings, variantCount, FacingToward(toward.X, toward.Y));
        } else if (variantCount > 0) {
            choice = random.Next(variantCount + 1);
        }
    }
    const EntityDescriptor* chosen = &descriptor;
    if (choice > 0) {
        const ReadOnlyLookup* table = world_->EntityDescriptors();
        // Choice k names Variants[k - 1]. A choice above 0 implies that variants is set, since
        // both ways of choosing are bounded by variantCount. A missing table or name ends the
        // search below.
        chosen = table == nullptr
                     ? nullptr
                     : table->TryGetValue(AsciiLowerCase(variants->Variants[static_cast<std::size_t>(choice - 1)]));
    }
    if (chosen == nullptr || !chosen->HasConfig<FootprintComponentConfig>()) return std::nullopt;
    const FootprintComponentConfig& footprint = chosen->GetConfig<FootprintComponentConfig>();
    SimulationWorld& world = *world_;
    // Tests the chosen variant and its footprint, not the descriptor passed in. The adjacency rule
    // applies just when the site has to be near the base.
    auto fits = [&](PackedCell cell) {
        return CanPlaceFootprint(world, cell, chosen, footprint, nullptr) &&
               (!nearBase || MeetsAdjacencyRequirement(footprint, world, participant_, chosen, cell));
    };
    if (target == centre) {
        for (PackedCell cell : cells)
            if (fits(cell)) return AiBuildSite{cell, choice};
        return std::nullopt;
    }
    // Each pop gives the nearest cell left, so the first fit is also the closest one. The loop
    // ends when the ring is used up.
    while (!nearest.IsEmpty()) {
        const PackedCell cell = cells[static_cast<std::size_t>(nearest.Pop().Order)];
        if (fits(cell)) return AiBuildSite{cell, choice};
    }
    return std::nullopt;
}

} // namespace Veltor::Common
