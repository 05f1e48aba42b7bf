/*
 * Checks a harvester's settings when the rules load, and at run time moves resources from gathered
 * cells into storages and from there to a berth host. OnCreated looks up the mover, the world's
 * layers and the storages, which the later queries and steps read. FillStorages adds to the load
 * and UnloadStep takes from it, and both refresh the empty flag. A visit runs from OnBerthStarted,
 * which finds the host's acceptor, through repeated UnloadStep calls to OnBerthEnded, which
 * forgets the acceptor and queues the gathering loop again unless one is still running.
 */
#include "Veltor.Mods.Common/Transport/Gathering/ResourceGatherer.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Cells/NearestCellMatching.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherLoopAction.h"
#include "Veltor.Mods.Common/Transport/Gathering/GatherTargetRule.h"
#include "Veltor.Mods.Common/Interfaces/ResourceAcceptor.h"
#include "Veltor.Mods.Common/Interfaces/ResourceClaimLayer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Veltor::Common {

// Configuration --------------------------------------------------------------

ResourceGathererConfig::ResourceGathererConfig() : GatherFeedback(CommandNames::DefaultFeedback) {}

// Names are compared exactly, so a different letter case counts as unknown. With Resources of ore
// and gems and only ore known, the error lists gems.
void ResourceGathererConfig::CheckResources(const std::vector<std::string>& knownTypes) const {
    if (Resources.empty()) throw ContentError("A resource gatherer needs at least one resource in Resources.");
    // Unknown names are collected before throwing, so one error reports them all.
    std::vector<std::string> unknown;
    for (const std::string& name : Resources)
        if (std::find(knownTypes.begin(), knownTypes.end(), name) == knownTypes.end()) unknown.push_back(name);
    if (!unknown.empty()) throw ContentError(fmt::format("{}{}", UnknownResourcesMessage, fmt::join(unknown, ", ")));
}

// Names are gathered across all the layers without removing duplicates, which does no harm to the
// lookup in CheckResources.
std::vector<std::string> ResourceGathererConfig::KnownResourceTypes(const RuleSet& rules) {
    std::vector<std::string> known;
    const EntityDescriptor* world = rules.Descriptors().TryGetValue("world");
    // Without a world descriptor the list stays empty, and CheckResources then rejects whatever
    // Resources names.
    if (world == nullptr) return known;
    for (const ResourceFieldLayerConfig* layer : world->Configs().All<ResourceFieldLayerConfig>())
        for (const auto& [name, kind] : layer->ResourceKinds) known.push_back(name);
    return known;
}

void ResourceGathererConfig::CheckRelayedType(const RuleSet& rules, std::string_view entityType) const {
    // The name is lower-cased for the lookup only, so RelayedType may be written in any case while
    // the error below quotes it as it was written.
    if (RelayedType.empty() || rules.Descriptors().TryGetValue(AsciiLowerCase(RelayedType)) != nullptr) return;
    throw ContentError(fmt::format("The resource gatherer of '{}' names the unknown entity type '{}' as RelayedType.",
                                   entityType, RelayedType));
}

void ResourceGathererConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // An error here ends the hook, so a bad RelayedType shows only once Resources is valid.
    CheckResources(KnownResourceTypes(rules));
    CheckRelayedType(rules, owner.Name);
}

std::unique_ptr<Object> ResourceGathererConfig::Create(EntityInitContext&) const {
    return std::make_unique<ResourceGatherer>(this);
}

const TypeInfo& ResourceGathererConfig::StaticType() {
    using C = ResourceGathererConfig;
    // The description is built on the first call and shared afterwards. A setting added to the
    // class needs its own Field row here to be part of it.
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceGathererConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("GathererKinds", &C::GathererKinds)
                                      .Field("Resources", &C::Resources)
                                      .Field("EmptyFlag", &C::EmptyFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("GatherFeedback", &C::GatherFeedback)
                                      .Field("GatherCursor", &C::GatherCursor)
                                      .Field("UnloadDelay", &C::UnloadDelay)
                                      .Field("UnloadAmount", &C::UnloadAmount)
                                      .Field("FullLoadSpeed", &C::FullLoadSpeed)
                                      .Field("GatherOnCreate", &C::GatherOnCreate)
                                      .Field("HostSearchRadius", &C::HostSearchRadius)
                                      .Field("LocalSearchRadius", &C::LocalSearchRadius)
                                      .Field("GatherSettings", &C::GatherSettings)
                                      .Field("LineColour", &C::LineColour)
                                      .Field("MoveAwayOffset", &C::MoveAwayOffset)
                                      .Field("KeepGathering", &C::KeepGathering)
                                      .Field("RelayedType", &C::RelayedType)
                                      .Creatable();
    return info;
}

// Runtime --------------------------------------------------------------------

ResourceGatherer::ResourceGatherer(const ResourceGathererConfig* config) : ConditionalComponentOf(config) {}

// For callers that cannot go on without a gatherer: they get a reference and need no null test of
// their own.
ResourceGatherer& ResourceGatherer::Require(SimEntity& entity) {
    ResourceGatherer* gatherer = entity.GetOrDefault<ResourceGatherer>();
    if (gatherer == nullptr)
        throw NullReferenceError(fmt::format("{} has no resource gatherer to gather with.", entity.ToString()));
    return *gatherer;
}

const TypeInfo& ResourceGatherer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceGatherer>("ResourceGatherer")
                                      .Base<BerthClientBase>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<SpeedModifierSource>()
                                      .Interface<EntityDisposingListener>()
                                      .Interface<SyncedComponent>()
                                      .Property("CarriedSyncValue", &ResourceGatherer::CarriedSyncValue)
                                      .Synced();
    return info;
}

// Both values change as the simulation runs: the load with gathering and unloading, the countdown
// with the calls of UnloadStep while berthed.
int32_t ResourceGatherer::CarriedSyncValue() const {
    int32_t carried = 0;
    for (const ResourceStorage* storage : storages_) carried += storage->Total();
    return SyncDigest().Add(carried).Add(unloadCountdown_).Value();
}

void ResourceGatherer::OnCreated(SimEntity& entity) {
    mover_ = entity.GetOrDefault<EntityMover>();
    // The layers belong to the world entity. Both pointers stay null without one, so their users
    // test for null: no resource layer means no gatherable cell, no claim layer means no claim to
    // respect.
    if (SimEntity* world = entity.World().WorldEntity()) {
        resources_ = world->GetOrDefault<ResourceLayer>();
        claims_ = world->GetOrDefault<ResourceClaimLayer>();
    }
    // The storages are components of the same entity and are only pointed to here. Those that do
    // not serve this gatherer's settings are left out of the load, fill and unloading.
    storages_.clear();
    for (ResourceStorage& storage : entity.All<ResourceStorage>())
        if (storage.ServesGatherer(Config())) storages_.push_back(&storage);
    // Has to follow the collection above: with no storages listed IsEmpty is true, so a storage
    // that already holds something would be missed.
    UpdateEmptyFlag(entity);
    // The loop is queued behind whatever the entity already has to do, and without a start cell.
    if (Config().GatherOnCreate && mover_ != nullptr)
        entity.QueueAction(true, std::make_shared<GatherLoopAction>(entity, std::nullopt));
    BerthClientBase::OnCreated(entity);
}

// With no storages at all this is true, so such a gatherer counts as full and as empty at once and
// takes from no cell.
bool ResourceGatherer::IsFullFor(const std::string& type) const {
    return std::none_of(storages_.begin(), storages_.end(),
                        [&type](const ResourceStorage* s) { return s->RoomFor(type) > 0; });
}

bool ResourceGatherer::IsFull() const {
    const std::vector<std::string>& kinds = Config().Resources;
    if (kinds.empty())
        return std::all_of(storages_.begin(), storages_.end(),
                           [](const ResourceStorage* s) { return s->Total() >= s->Capacity(); });
    // One kind that still has room is enough to make the gatherer not full.
    return std::all_of(kinds.begin(), kinds.end(), [this](const std::string& kind) { return IsFullFor(kind); });
}

bool ResourceGatherer::IsEmpty() const {
    return std::all_of(storages_.begin(), storages_.end(), [](const ResourceStorage* s) { return s->Total() == 0; });
}

// Truncation happens per storage and again in the mean: loads of 1 of 3 and 2 of 4 give 33 and 50,
// and 83 / 2 gives 41.
int32_t ResourceGatherer::FillPercent() const {
    // Storages that can hold nothing have no fill to count.
    int64_t sum = 0;
    int64_t counted = 0;
    for (const ResourceStorage* storage : storages_) {
        if (storage->Capacity() <= 0) continue;
        // The product is taken in 64 bits, since a total above about 21 million times 100 would
        // overflow 32 bits.
        sum += int64_t{storage->Total()} * 100 / storage->Capacity();
        ++counted;
    }
    return counted == 0 ? 0 : static_cast<int32_t>(sum / counted);
}

// Speed falls in a line from 100 when empty to FullLoadSpeed when full. With 85 and a fill of 50,
// 15 * 50 / 100 truncates to 7 and the result is 93.
int32_t ResourceGatherer::SpeedPercent() const {
    return static_cast<int32_t>(100 - (int64_t{100} - Config().FullLoadSpeed) * FillPercent() / 100);
}

// The token records whether the flag is held, so the flag is obtained or given back only when the
// load has changed between empty and not empty. Any step that changes a storage should call this
// afterwards.
void ResourceGatherer::UpdateEmptyFlag(SimEntity& entity) {
    if (Config().EmptyFlag.empty()) return;
    if (IsEmpty()) {
        if (emptyToken_ == NoFlagToken) ObtainFlag(entity, Config().EmptyFlag, emptyToken_);
    } else if (emptyToken_ != NoFlagToken) {
        GiveBackFlag(entity, emptyToken_);
    }
}

// The offer is the method's own copy, which shrinks as storages take from it. A storage whose
// Offer returns false ends the round, and the later ones are not asked.
ResourceAmounts ResourceGatherer::FillStorages(SimEntity& entity, ResourceAmounts offered) {
    for (ResourceStorage* storage : storages_)
        if (!storage->Offer(offered)) break;
    UpdateEmptyFlag(entity);
    // Used-up entries are dropped so that an empty result means everything was taken, which
    // AcceptResource relies on.
    std::erase_if(offered, [](const auto& entry) { return entry.second <= 0; });
    return offered;
}

bool ResourceGatherer::CanGatherCell(PackedCell cell) const {
    // The null test also covers CanTakeFromCell, which reads the resource layer only after this
    // method has returned true.
    if (cell.Layer() != 0 || resources_ == nullptr) return false;
    const std::string type = resources_->ContentsAt(cell).Type;
    return !type.empty() &&
           std::find(Config().Resources.begin(), Config().Resources.end(), type) != Config().Resources.end();
}

bool ResourceGatherer::CanTakeFromCell(PackedCell cell) const {
    return CanGatherCell(cell) && !IsFullFor(resources_->ContentsAt(cell).Type);
}

// Asks only about entering and claiming, not about resources. An entity without a ground mover
// skips the entry test.
bool ResourceGatherer::CanStartAt(const SimEntity& entity, PackedCell cell) const {
    // The cell the mover is coming from is exempt from the entry test, so a gatherer can start
    // right where it stands.
    if (const GroundMover* ground = GroundMover::Of(entity);
        ground != nullptr && cell != ground->FromCell() && !ground->CanEnterCell(cell, nullptr, 3))
        return false;
    return claims_ == nullptr || claims_->IsFreeFor(entity, cell);
}

// Berth client -----------------------------------------------------------------

bool ResourceGatherer::CanUseKinds(BerthKindSet hostKinds, bool forced) const {
    // An empty gatherer has nothing to deliver and is turned away, unless the visit is forced.
    return IsKindAccepted(hostKinds) && (forced || !IsEmpty());
}

bool ResourceGatherer::BerthOwnerTest(const SimEntity& hostEntity, bool alliesToo) const {
    const ParticipantObject* own = Entity() != nullptr ? Entity()->Owner() : nullptr;
    const ParticipantObject* hostOwner = hostEntity.Owner();
    // Two missing owners compare equal here, so an unowned gatherer may use an unowned host. The
    // alliance test below needs an owner of its own to ask.
    if (hostOwner == own) return true;
    return alliesToo && own != nullptr && own->IsAlliedWith(hostOwner);
}

bool ResourceGatherer::CanBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced, bool queued) const {
    // The queued flag doubles as the permission to use an ally's host; an unqueued visit needs a
    // host of the same owner.
    return BerthClientBase::CanBerthAt(hostEntity, host, forced, queued) && BerthOwnerTest(hostEntity, queued);
}

bool ResourceGatherer::WouldBerthAt(const SimEntity& hostEntity, const BerthHost& host, bool forced,
                                    bool queued) const {
    // Calls the base test directly, because this class's own CanBerthAt would refuse an ally's
    // host when the visit is not queued.
    return BerthClientBase::CanBerthAt(hostEntity, host, forced, queued) && BerthOwnerTest(hostEntity, true);
}

void ResourceGatherer::OnBerthStarted(SimEntity&, SimEntity& hostEntity, BerthHost& host) {
    // The acceptor stays null for a host of other kinds or one without an acceptor, and UnloadStep
    // then lets the entity leave at once.
    if (IsKindAccepted(host.HostKinds())) hostAcceptor_ = hostEntity.GetOrDefault<ResourceAcceptor>();
}

// Returns true when the entity may leave, which includes a load still aboard if there is no
// acceptor or the gatherer is disabled.
bool ResourceGatherer::UnloadStep(SimEntity& entity, SimEntity& hostEntity) {
    if (hostAcceptor_ == nullptr || IsDisabled()) return true;
    // With UnloadDelay 4, a delivery sets the countdown to 4; the next three calls stop here and
    // the fourth delivers again. A countdown already at 0 or below lets the step through at once.
    if (--unloadCountdown_ > 0) return false;
    for (ResourceStorage* storage : storages_)
        for (const auto& [type, amount] : storage->Held()) {
            const int32_t offered = std::min(amount, Config().UnloadAmount);
            if (offered <= 0) continue;
            // The acceptor's answer is held between 0 and the offer, so no more leaves the storage
            // than was offered.
            const int32_t taken = std::clamp(hostAcceptor_->Accept(hostEntity, type, offered), 0, offered);
            // A refused resource does not block the others: the search goes on to the next kind or
            // storage, and the delay is not restarted.
            if (taken == 0) continue;
            // The method returns right after this removal, so the loop never goes on over the
            // holdings it has just changed.
            storage->Remove(type, taken);
            unloadCountdown_ = Config().UnloadDelay;
            UpdateEmptyFlag(entity);
            return false;
        }
    // Reached when nothing was delivered. A host that refuses the remaining load keeps the entity
    // here, trying again on each call. After the last delivery the delay still runs out before
    // this returns true.
    return IsEmpty();
}

void ResourceGatherer::OnBerthEnded(SimEntity& entity, SimEntity&, BerthHost& host) {
    hostAcceptor_ = nullptr;
    // Leaving a host that shares no kind with the gatherer does not send it back to gathering.
    if (!host.HostKinds().Overlaps(Config().GathererKinds)) return;
    // A gathering loop that is not done, at the head or within it, carries on by itself; queuing
    // another would make the entity gather twice over.
    if (std::shared_ptr<EntityAction> head = entity.CurrentAction())
        for (GatherLoopAction* loop : head->ActionsOfType<GatherLoopAction>())
            if (loop->State() != EntityActionState::Done) return;
    entity.QueueAction(true, std::make_shared<GatherLoopAction>(entity, std::nullopt));
}

void ResourceGatherer::Disposing(SimEntity& entity) {
    // Gives back a flag still held when the entity goes away.
    if (emptyToken_ != NoFlagToken) GiveBackFlag(entity, emptyToken_);
}

// Commands ---------------------------------------------------------------------

std::optional<std::string> ResourceGatherer::CursorForCell(const SimEntity&, PackedCell cell) const {
    if (!CanGatherCell(cell)) return std::nullopt;
    return Config().GatherCursor;
}

Generator<std::shared_ptr<CommandTargetRule>> ResourceGatherer::GetTargetRules(const SimEntity&) {
    // The rule is built on this gatherer and offered only while it is enabled and can move.
    if (IsDisabled() || mover_ == nullptr) co_return;
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<GatherTargetRule>(*this, Config().GatherCursor);
    co_yield rule;
}

std::optional<CommandRecord> ResourceGatherer::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                            const CommandTarget& target, bool queued) {
    if (rule.CommandName() != GatherCommandName) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(GatherCommandName), entity.shared_from_this(), target, queued);
}

std::optional<std::string> ResourceGatherer::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != GatherCommandName || mover_ == nullptr) return std::nullopt;
    return Config().GatherFeedback;
}

void ResourceGatherer::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != GatherCommandName || mover_ == nullptr) return;
    // A command without a target starts the loop from the entity's own cell.
    PackedCell start = entity.Location();
    if (command.Target().Kind() != TargetKind::None) {
        const GridMap& map = *entity.World().Map();
        const PackedCell aimed = map.CellOfPosition(command.Target().CenterPosition());
        // If no cell in the searched range can be entered and claimed, the aimed cell itself
        // becomes the start.
        start = NearestCellMatching(
                    map, aimed, [&](PackedCell cell) { return CanStartAt(entity, cell); }, 1, 6)
                    .value_or(aimed);
    }
    entity.QueueAction(command.Queued(), std::make_shared<GatherLoopAction>(entity, start));
    IssueCommandFollowUp(entity);
}

} // namespace Veltor::Common
