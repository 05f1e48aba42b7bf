/*
 * Decides which units a computer participant produces and queues the start commands for them. Tick
 * passes several gates, then at an interval serves the oldest request through BuildRequestedUnit
 * and goes on to the next queue type, where BuildRandomUnit lets ChooseUnitToBuild weigh the owned
 * units against the configured shares. BotAttached has to run before Tick to find the account and
 * the pause sources; without an account the funds count as 0. The waiting requests and the idle
 * count are the state that is saved and loaded.
 */
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilder.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiUnitBuilderConfig.h"
#include "Veltor.Mods.Common/AI/Modules/ProductionCommandRecord.h"
#include "Veltor.Mods.Common/AI/Modules/UnitProductionPause.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Helpers/SharedQueries.h"
#include "Veltor.Mods.Common/HostServices/ReloadAtHostConfig.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueuesByType.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

std::vector<std::string> ShareNames(const AiUnitBuilderConfig& config) {
    std::vector<std::string> names;
    for (const auto& [name, share] : config.UnitShares) names.push_back(name);
    return names;
}

ProductionQueue* FirstIdle(std::span<ProductionQueue* const> queues) {
    for (ProductionQueue* queue : queues)
        if (queue->QueuedItems().empty()) return queue;
    return nullptr;
}

} // namespace

// The index ownedUnits_ is given the names in UnitShares, so units without a share count neither
// toward UnitMaximum nor in the percentages. Its initializer reads owner_, which therefore must be
// declared before it in the class.
AiUnitBuilder::AiUnitBuilder(SimEntity& entity, const AiUnitBuilderConfig& config)
    : AiModuleComponent(entity, config), config_(&config), owner_(&Participant()),
      ownedUnits_(entity.World(), ShareNames(config), *owner_) {}

AiUnitBuilder::~AiUnitBuilder() = default;

void AiUnitBuilder::BotAttached(BotController& bot) {
    // The participant's entity is the one this module sits on; while it is
    // being built the participant may not name it yet.
    SimEntity* own = bot.Participant().ParticipantEntity();
    if (own == nullptr) own = &Entity();
    // Emptied first, so attaching again does not list a pause source twice.
    pauseSources_.clear();
    for (const std::unique_ptr<Object>& component : own->Components())
        if (auto* pause = TypeCast<UnitProductionPause>(component.get())) pauseSources_.push_back(pause);
    account_ = own->GetOrDefault<ResourceAccount>();
}

void AiUnitBuilder::IdleUnitsUpdated(const std::vector<std::shared_ptr<SimEntity>>& idleUnits) {
    idleUnitCount_ = static_cast<int32_t>(idleUnits.size());
}

// Duplicates are kept, one entry per wanted unit, and RequestedCount counts them by exact name.
void AiUnitBuilder::RequestUnit(BotController&, const std::string& name) { requests_.push_back(name); }

int32_t AiUnitBuilder::RequestedCount(BotController&, const std::string& name) const {
    return static_cast<int32_t>(std::count(requests_.begin(), requests_.end(), name));
}

int32_t AiUnitBuilder::CountOwned(const std::string& name) const {
    int32_t count = 0;
    for (SimEntity* entity : OwnedEntitiesNamed(*owner_, name)) {
        (void)entity;
        ++count;
    }
    return count;
}

std::vector<SimEntity*> AiUnitBuilder::LiveOwnedUnits() const {
    std::vector<SimEntity*> live;
    for (SimEntity* entity : ownedUnits_.Entities())
        if (!entity->IsDead()) live.push_back(entity);
    return live;
}

void AiUnitBuilder::Tick(BotController& bot) {
    const AiUnitBuilderConfig& config = *config_;
    if (config.UnitMaximum >= 1 && static_cast<int32_t>(LiveOwnedUnits().size()) >= config.UnitMaximum) return;
    const int64_t funds = account_ == nullptr ? 0 : int64_t{account_->Cash()} + account_->Resources();
    if (funds < config.MinimumCash) return;
    for (const UnitProductionPause* pause : pauseSources_)
        if (pause->IsPaused()) return;
    // Counted after the gates, so blocked ticks do not advance the interval: with an interval of
    // 30, a decision needs 30 unblocked ticks since the last one, however many blocked ticks lie
    // between. EffectiveInterval must not be 0, as it is the divisor.
    ++tickCount_;
    if (tickCount_ % config.EffectiveInterval() != 0) return;

    std::optional<QueueLookup> lookup;
    if (!requests_.empty()) {
        lookup = ProductionQueuesByType(*owner_);
        // Copied because the erase would invalidate a reference. The request leaves the list
        // whether or not it can be built, so one that finds no idle queue has to be made again.
        const std::string request = requests_.front();
        requests_.erase(requests_.begin());
        BuildRequestedUnit(bot, request, *lookup);
    }
    // Placed after the requests, so a surplus of idle units holds back the random choice but not a
    // requested unit. A maximum of 0 turns the limit off.
    if (config.IdleUnitMaximum > 0 && idleUnitCount_ >= config.IdleUnitMaximum) return;
    if (!lookup.has_value()) lookup = ProductionQueuesByType(*owner_);
    const int32_t types = static_cast<int32_t>(config.QueueTypes.size());
    for (int32_t step = 0; step < types; ++step) {
        // Advances before use, so the types take turns. With 3 types and index 2, type 0 is tried
        // next, and type 1 if that has no queue. The first type with a queue ends the turn, even
        // if its queues are busy and nothing gets built.
        queueIndex_ = queueIndex_ + 1 >= types ? 0 : queueIndex_ + 1;
        const std::vector<ProductionQueue*>* queues =
            lookup->Find(config.QueueTypes[static_cast<std::size_t>(queueIndex_)]);
        if (queues == nullptr || queues->empty()) continue;
        BuildRandomUnit(bot, *queues);
        return;
    }
}

void AiUnitBuilder::BuildRequestedUnit(BotController& bot, const std::string& name, const QueueLookup& lookup) {
    const ReadOnlyLookup* table = World().EntityDescriptors();
    // The table is searched by lower-case name, while the command further down carries the name as
    // it was requested.
    const EntityDescriptor* descriptor = table == nullptr ? nullptr : table->TryGetValue(AsciiLowerCase(name));
    if (descriptor == nullptr) return;
    const ProducibleConfig* producible = descriptor->GetConfigOrDefault<ProducibleConfig>();
    if (producible == nullptr) return;
    ProductionQueue* queue = nullptr;
    // Queue types are tried in the order the unit lists them, and the first idle queue wins.
    // Shares, delays, limits and host capacity are not consulted for a request.
    for (const std::string& type : producible->QueueTypes) {
        if (const std::vector<ProductionQueue*>* queues = lookup.Find(type)) queue = FirstIdle(*queues);
        if (queue != nullptr) break;
    }
    if (queue == nullptr) return;
    bot.QueueCommand(ProductionCommandRecord(ProductionQueue::StartCommand, *queue, name, true));
    const ParticipantObject* host = queue->Entity().Owner();
    WriteBotDebugLine("Bot {} built the requested {}.",
                      std::vector<std::string>{host == nullptr ? std::string() : host->InternalName(), name});
}

void AiUnitBuilder::BuildRandomUnit(BotController& bot, std::span<ProductionQueue* const> queues) {
    if (config_->UnitShares.Count() == 0) return;
    ProductionQueue* queue = FirstIdle(queues);
    if (queue == nullptr) return;
    const EntityDescriptor* unit = ChooseUnitToBuild(*queue);
    if (unit == nullptr) return;
    bot.QueueCommand(ProductionCommandRecord(ProductionQueue::StartCommand, *queue, unit->Name(), true));
}

// Shuffling makes the pick random among units below their share, since the first such candidate is
// taken at once. If none is below, the one least above its share is chosen; on a tie, the earlier
// one in shuffled order.
const EntityDescriptor* AiUnitBuilder::ChooseUnitToBuild(const ProductionQueue& queue) {
    const AiUnitBuilderConfig& config = *config_;
    std::vector<const EntityDescriptor*> candidates = queue.UnlockedTypes();
    if (candidates.empty()) return nullptr;
    const std::vector<SimEntity*> own = LiveOwnedUnits();
    const int32_t ownCount = static_cast<int32_t>(own.size());
    const EntityDescriptor* best = nullptr;
    int32_t bestError = std::numeric_limits<int32_t>::max();
    for (const EntityDescriptor* candidate : ShuffleSequence(std::move(candidates), Random())) {
        const std::string& name = candidate->Name();
        const int32_t* share = config.UnitShares.Find(name);
        if (share == nullptr) continue;
        // The delay is compared with the frame number: at 500 the unit is skipped through frame
        // 499 and can be picked from frame 500 on.
        if (const int32_t* delay = config.UnitDelays.Find(name); delay != nullptr && *delay > World().FrameNumber())
            continue;
        const int32_t count = static_cast<int32_t>(
            std::count_if(own.begin(), own.end(), [&](const SimEntity* e) { return e->DescriptorName() == name; }));
        if (const int32_t* limit = config.UnitLimits.Find(name); limit != nullptr && count >= *limit) continue;
        // Integer maths as the rules mean it: wraps in 32 bits, truncates.
        const int32_t error = ownCount == 0 ? 0 : count * 100 / ownCount - *share;
        // With 20 owned units, 3 of this type and a share of 20, the error is 15 - 20 = -5 and the
        // candidate is taken. With nothing owned there is no percentage to form, so the first
        // eligible one is taken. If host capacity refuses it, the result is null and no other
        // candidate is tried.
        if (ownCount == 0 || error < 0) return HostCapacityAllows(*candidate) ? candidate : nullptr;
        if (error < bestError) {
            best = candidate;
            bestError = error;
        }
    }
    return best != nullptr && HostCapacityAllows(*best) ? best : nullptr;
}

// Limits an aircraft type that reloads at hosts to one aircraft per owned host: with 3 hosts a
// third is allowed and a fourth is not, and with no host even the first is refused. Other units
// pass.
bool AiUnitBuilder::HostCapacityAllows(const EntityDescriptor& descriptor) const {
    const ReloadAtHostConfig* resupply = descriptor.GetConfigOrDefault<ReloadAtHostConfig>();
    if (!descriptor.HasConfig<AirMoverConfig>() || resupply == nullptr) return true;
    int64_t hosts = 0;
    for (const std::string& host : resupply->Hosts) hosts += CountOwned(host);
    return CountOwned(descriptor.Name()) < hosts;
}

std::optional<std::vector<TextEntry>> AiUnitBuilder::SavedData(SimEntity&) { return SaveState(); }

std::optional<std::vector<TextEntry>> AiUnitBuilder::SaveState() const {
    // A disabled module saves nothing. The tick count and the queue index are not among the
    // entries, so a save does not carry the rotation over.
    if (IsDisabled()) return std::nullopt;
    std::vector<TextEntry> entries;
    entries.push_back(SavedLeaf(RequestsKey, TypedObjectSaver::FormatValueAsText(requests_)));
    entries.push_back(SavedLeaf(IdleCountKey, TypedObjectSaver::FormatValueAsText(idleUnitCount_)));
    return entries;
}

void AiUnitBuilder::LoadState(const TextNode& node) {
    // In a replay the saved entries are ignored. Otherwise the two are read independently, and one
    // that is missing leaves its current value in place.
    if (World().IsReplay()) return;
    std::optional<std::vector<std::string>> requests = ParseSavedEntry<std::vector<std::string>>(node, RequestsKey);
    const std::optional<int32_t> idle = ParseSavedEntry<int32_t>(node, IdleCountKey);
    if (requests.has_value()) requests_ = std::move(*requests);
    if (idle.has_value()) idleUnitCount_ = *idle;
}

const TypeInfo& AiUnitBuilder::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiUnitBuilder>("AiUnitBuilder")
                                      .Base<AiModuleComponent>()
                                      .Interface<IdleUnitListener>()
                                      .Interface<UnitRequestListener>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
