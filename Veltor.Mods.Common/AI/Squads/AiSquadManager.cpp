/*
 * Runs a computer participant's squads. Each tick drops lost units, reports the idle ones, and
 * lets four countdowns decide on raids, squad ticks, new units and the main attack.
 * TakeOverNewUnits puts listed types straight into a squad and the rest on the idle list, and
 * knownUnits_ remembers both so that none is taken over twice. FormMainAttack draws on the idle
 * list, TryRaid on the known units. OnAttacked answers damage by keeping one guard squad. Lists,
 * squads and countdowns survive a save through SaveState and LoadState.
 */
#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiSavedStateEntries.h"
#include "Veltor.Mods.Common/AI/AiSavedStateKeys.h"
#include "Veltor.Mods.Common/AI/AiTargeting.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/FuzzyDecision.h"
#include "Veltor.Mods.Common/AI/Squads/IdleUnitListener.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Veltor::Common {

namespace {

std::vector<std::string> AiSquadManagerNameList(const std::set<std::string>& names) {
    return {names.begin(), names.end()};
}

// Judged from the descriptor's configuration, not from the state of the unit's weapons at the
// moment.
bool IsArmed(const SimEntity& unit) {
    return unit.Descriptor() != nullptr && unit.Descriptor()->HasConfig<AttackComponentConfig>();
}

// Callers compute in 64 bits and narrow here: a radius of 3,000,000 cells is 3,072,000,000 units,
// which comes out as 2,147,483,647 instead of wrapping to a negative number.
int32_t ClampToInt32(int64_t value) noexcept {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A radius in cells as world units, held at the int32 range.
int32_t CellRadius(int32_t cells) noexcept { return ClampToInt32(int64_t{cells} * 1024); }

EntityOffsetPair EntityItself(SimEntity& entity) { return {entity.shared_from_this(), Int3Offset(0, 0, 0)}; }

// Tests each unit again, because units may have died or changed owner since RunTick last cleaned
// the lists.
std::vector<uint32_t> IdsOfPresent(const AiSquadManager& manager, const auto& units) {
    std::vector<uint32_t> ids;
    for (const std::shared_ptr<SimEntity>& unit : units)
        if (!manager.IsUnitGone(unit.get())) ids.push_back(AiSquadSelections::EntityIdOf(*unit));
    return ids;
}

} // namespace

// The configuration is kept by pointer and must outlive the manager. The base index is not limited
// to one owner: TryRaid looks in it for enemy bases, while RandomBaseCell picks out the
// participant's own.
AiSquadManager::AiSquadManager(SimEntity& entity, const AiSquadManagerConfig& config)
    : AiModuleComponent(entity, config),
      config_(&config), context_{entity.Owner(), &entity.World(), config.IgnoredTargetTypes},
      rules_{config.AirUnitTypes, config.DedicatedUnitTypes, config.ExcludedUnitTypes,
             [](const EntityDescriptor* d) { return d != nullptr && d->HasConfig<AttackComponentConfig>(); }},
      baseEntityIndex_(entity.World(), AiSquadManagerNameList(config.BaseEntityTypes)) {}

AiSquadManager::~AiSquadManager() = default;

// Listeners are looked up once among the components of the same entity and kept as plain pointers,
// good only as long as those components live. Clearing first keeps a repeated call from listing
// one twice.
void AiSquadManager::OnCreated(SimEntity& entity) {
    AiModuleComponent::OnCreated(entity);
    positionListeners_.clear();
    idleUnitListeners_.clear();
    for (const std::unique_ptr<Object>& component : entity.Components()) {
        if (auto* listener = TypeCast<PositionListener>(component.get())) positionListeners_.push_back(listener);
        if (auto* listener = TypeCast<IdleUnitListener>(component.get())) idleUnitListeners_.push_back(listener);
    }
}

void AiSquadManager::OnEnabled(SimEntity& entity) {
    AiModuleComponent::OnEnabled(entity);
    MtRandom& random = Random();
    // Intervals of 0 or less decide every tick: the range is held at 0 (a
    // negative interval would put its low end above its high end).
    const int64_t raid = config_->RaidInterval;
    // The first raid is spread by a twentieth either way in whole numbers: an interval of 600
    // gives bounds of 570 and 630, while one of 19 gives no spread because 19 / 20 is 0.
    const int32_t low = ClampToInt32(std::max<int64_t>(raid - raid / 20, 0));
    const int32_t high = ClampToInt32(std::max<int64_t>(raid + raid / 20, 0));
    raidCountdown_.Set(random.Next(low, high));
    // These draw from the same generator as the raid countdown, so changing the order of the lines
    // changes the starting values.
    newUnitsCountdown_.Start(random, config_->NewUnitsInterval);
    squadTickCountdown_.Start(random, config_->SquadTickInterval);
    mainAttackCountdown_.Start(random, config_->MainAttackInterval);
}

// Leaving the world is enough to count as gone, even for a living unit. Once dropped from
// knownUnits_ it passes IsNewUnit again and can be taken over anew.
bool AiSquadManager::IsUnitGone(const SimEntity* unit) const {
    return unit == nullptr || unit->Owner() != Player() || unit->IsDead() || !unit->InWorld();
}

bool AiSquadManager::IsNewUnit(const SimEntity& unit) const {
    return unit.Owner() == Player() && !config_->ExcludedUnitTypes.contains(unit.DescriptorName()) &&
           !knownUnits_.Contains(&unit);
}

// Squad membership is not asked, so a unit on the idle list or in another squad can be recruited
// as a guard too.
bool AiSquadManager::IsGuardCandidate(const SimEntity& unit) const {
    return unit.Owner() == Player() && !config_->ProtectedUnitTypes.contains(unit.DescriptorName()) && IsArmed(unit);
}

bool AiSquadManager::IsOwnEntity(const SimEntity& entity) const { return entity.Owner() == Player(); }

// Cleaning comes first so that the later steps and the listeners do not work with lost units. New
// units are taken over before the main attack is weighed, so when both countdowns run out in the
// same tick the fresh idle units already count.
void AiSquadManager::RunTick(BotController& bot) {
    CleanSquads();
    RemoveGoneUnits();
    TellIdleUnits();
    if (raidCountdown_.Elapse(config_->RaidInterval)) TryRaid(bot);
    // The queue shares ownership of the squads, so one that CleanSquads erases while it waits is
    // still a valid object when its turn comes.
    if (squadTickCountdown_.Elapse(config_->SquadTickInterval))
        squadTickQueue_.insert(squadTickQueue_.end(), squads_.begin(), squads_.end());
    TickSquadShare();
    if (newUnitsCountdown_.Elapse(config_->NewUnitsInterval)) TakeOverNewUnits(bot);
    if (mainAttackCountdown_.Elapse(config_->MainAttackInterval)) FormMainAttack(bot);
}

void AiSquadManager::CleanSquads() {
    std::vector<const SimEntity*> gone;
    for (const std::shared_ptr<BotSquad>& squad : squads_) {
        gone.clear();
        // The keys are collected first, since removing a member during the walk would change the
        // container being walked.
        for (const auto& [key, member] : squad->Members())
            if (IsUnitGone(member.get())) gone.push_back(key);
        for (const SimEntity* member : gone) squad->RemoveMember(*member);
    }
    std::erase_if(squads_,
                  [](const std::shared_ptr<BotSquad>& squad) { return AiSquadSelections::IsSquadEmpty(*squad); });
}

void AiSquadManager::RemoveGoneUnits() {
    std::erase_if(idleUnits_, [this](const std::shared_ptr<SimEntity>& unit) { return IsUnitGone(unit.get()); });
    // The set is rebuilt only when some unit is gone, which spares ordinary ticks the copying.
    bool anyGone = false;
    for (const auto& [key, unit] : knownUnits_)
        if (IsUnitGone(unit.get())) {
            anyGone = true;
            break;
        }
    if (!anyGone) return;
    UnitSet kept;
    for (const auto& [key, unit] : knownUnits_)
        if (!IsUnitGone(unit.get())) kept.Add(key, unit);
    knownUnits_ = std::move(kept);
}

void AiSquadManager::TellIdleUnits() {
    for (IdleUnitListener* listener : idleUnitListeners_) listener->IdleUnitsUpdated(idleUnits_);
}

void AiSquadManager::TickSquadShare() {
    // Rounded up, so that the queue is empty when the cycle's last tick has
    // passed; the countdown is at least 1 here (it was reloaded otherwise).
    const int64_t left = squadTickCountdown_.Value();
    const int64_t queued = static_cast<int64_t>(squadTickQueue_.size());
    // With 7 squads queued and 3 ticks left, this tick takes (7 + 2) / 3 = 3, the next (4 + 1) / 2
    // = 2 and the last 2 / 1 = 2.
    int64_t count = Divide<int64_t>(queued + left - 1, left);
    while (count-- > 0 && !squadTickQueue_.empty()) {
        std::shared_ptr<BotSquad> squad = std::move(squadTickQueue_.front());
        squadTickQueue_.pop_front();
        squad->TickIfMembers();
    }
}

// Finds the participant's mobile units not yet known and gives each a place, in a squad or on the
// idle list.
void AiSquadManager::TakeOverNewUnits(BotController& bot) {
    // Collected before any is handled, so that nothing done with a unit can disturb the walk over
    // the world's components.
    std::vector<SimEntity*> found;
    for (SimEntity& unit : World().Components().EntitiesWith<EntityMover>())
        if (IsNewUnit(unit)) found.push_back(&unit);
    for (SimEntity* unit : found) {
        const std::string& type = unit->DescriptorName();
        std::optional<SquadKind> kind;
        // Air is tested first, so a type on both lists joins the air squad.
        if (config_->AirUnitTypes.contains(type))
            kind = SquadKind::Air;
        else if (config_->DedicatedUnitTypes.contains(type))
            kind = SquadKind::ListedGround;
        if (kind.has_value()) {
            // Each of these kinds gathers in its first squad; MaximumSquadSize is not applied
            // here.
            BotSquad* squad = FirstSquadOfKind(*kind);
            if (squad == nullptr) squad = &CreateSquad(bot, *kind, {});
            squad->AddMember(*unit);
        } else {
            idleUnits_.push_back(unit->shared_from_this());
        }
        // Recorded whichever way the unit went; without this the next takeover would find it new
        // again and add it a second time.
        knownUnits_.Add(unit, unit->shared_from_this());
    }
    // Listeners that hold back on too many idle units hear of the additions at once, not at the
    // next tick.
    TellIdleUnits();
}

void AiSquadManager::FormMainAttack(BotController& bot) {
    // The threshold is drawn anew at each check. A minimum of 8 with an extra of 30 asks for 8 to
    // 37 idle units, and a negative extra counts as 0.
    const int64_t threshold =
        int64_t{config_->MainAttackMinimum} + Random().Next(std::max(config_->MainAttackRandomExtra, 0));
    if (static_cast<int64_t>(idleUnits_.size()) < threshold) return;
    BotSquad& squad = CreateSquad(bot, SquadKind::MainAttack, {});
    // Units leave from the front of the list: with 50 idle and a maximum of 40, the first 40
    // attack and 10 stay. Those sent remain in knownUnits_, so they are not taken over again. A
    // maximum of 0 or less sends all.
    std::size_t count = idleUnits_.size();
    if (config_->MaximumSquadSize > 0) count = std::min(count, static_cast<std::size_t>(config_->MaximumSquadSize));
    for (std::size_t i = 0; i < count; ++i) squad.AddMember(*idleUnits_[i]);
    idleUnits_.erase(idleUnits_.begin(), idleUnits_.begin() + static_cast<std::ptrdiff_t>(count));
    TellIdleUnits();
}

// How many units of a pool a squad still has room for: a pool of 12, 7 members and a maximum of 10
// give 3. A squad already above the maximum gives 0, and a maximum of 0 or less gives the whole
// pool.
int32_t AiSquadManager::CappedTake(int32_t poolSize, int32_t memberCount, int32_t maximumSquadSize) noexcept {
    if (poolSize <= 0) return 0;
    if (maximumSquadSize <= 0) return poolSize;
    const int64_t room = std::max<int64_t>(int64_t{maximumSquadSize} - memberCount, 0);
    return static_cast<int32_t>(std::min<int64_t>(poolSize, room));
}

// Known units include those already serving in squads, so TryRaid has to pass over the raid's own
// members itself.
std::vector<SimEntity*> AiSquadManager::RaidPool() const {
    std::vector<SimEntity*> pool;
    for (const auto& [key, unit] : knownUnits_)
        if (AiSquadSelections::IsEligibleIdleUnit(rules_, *unit)) pool.push_back(unit.get());
    return pool;
}

// Strengthens the raid squad, or founds one, once an objective is found whose defenders the new
// units are judged fit to fight. If no objective passes, no squad is made or changed and the units
// are free for the next try.
void AiSquadManager::TryRaid(BotController& bot) {
    BotSquad* raid = FirstSquadOfKind(SquadKind::Raid);
    const std::vector<SimEntity*> pool = RaidPool();
    const int32_t take = CappedTake(static_cast<int32_t>(pool.size()), raid == nullptr ? 0 : raid->MemberCount(),
                                    config_->MaximumSquadSize);
    std::vector<SimEntity*> newUnits;
    for (SimEntity* unit : pool) {
        if (static_cast<int32_t>(newUnits.size()) >= take) break;
        if (AiSquadSelections::IsNotInSquad(raid, *unit)) newUnits.push_back(unit);
    }
    // Also with a minimum of 0: the raid is judged from its first unit.
    if (newUnits.empty() || static_cast<int64_t>(newUnits.size()) < config_->MainAttackMinimum) return;
    // One unit stands for the whole group: objectives and defenders are both filtered from its
    // point of view.
    SimEntity& first = *newUnits.front();

    // Held here: the filter walks its candidates lazily.
    const std::vector<SimEntity*> bases = baseEntityIndex_.Entities();
    std::vector<EntityOffsetPair> objectives;
    for (const EntityOffsetPair& pair : AiTargeting::FilterCandidates(context_, bases, first))
        objectives.push_back(pair);

    for (const EntityOffsetPair& objective : objectives) {
        std::vector<SimEntity*> around =
            World().FindEntitiesInCircle(objective.Entity->CenterPosition(), CellRadius(config_->RaidDefenceRadius));
        std::erase_if(around, [this](SimEntity* e) { return !AiSquadSelections::IsEligibleUnit(rules_, *e); });
        std::vector<EntityOffsetPair> defenders;
        for (const EntityOffsetPair& pair : AiTargeting::FilterCandidates(context_, around, first))
            defenders.push_back(pair);
        std::vector<SimEntity*> enemies;
        enemies.reserve(defenders.size());
        for (const EntityOffsetPair& pair : defenders) enemies.push_back(pair.Entity.get());
        // Only the new units are weighed against the defenders; members the raid already has do
        // not count.
        if (!FuzzyDecision::Raid().Evaluate(newUnits, enemies)) continue;

        // A defended objective is attacked through one of its defenders, drawn at random. The
        // target is used only for a newly made squad, but the draw happens either way and so
        // affects later random values.
        const EntityOffsetPair target =
            defenders.empty()
                ? objective
                : defenders[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(defenders.size())))];
        BotSquad* squad = raid != nullptr ? raid : &CreateSquad(bot, SquadKind::Raid, target);
        for (SimEntity* unit : newUnits) squad->AddMember(*unit);
        return;
    }
}

// Only damage to protected types calls the guard. The defense point reported is the attacker's
// cell, not that of the damaged entity.
void AiSquadManager::OnAttacked(BotController& bot, SimEntity& damaged, const DamageEvent& damage) {
    SimEntity* attacker = damage.Attacker;
    if (!AiTargeting::IsValidEnemyTarget(context_, attacker)) return;
    if (!config_->ProtectedUnitTypes.contains(damaged.DescriptorName())) return;
    const PackedCell cell = attacker->Location();
    for (PositionListener* listener : positionListeners_) listener->DefenseCellChanged(cell);
    DefendAgainst(bot, *attacker);
}

// Keeps a single guard squad: while it has members it is at most given a new target, and only an
// empty one recruits.
void AiSquadManager::DefendAgainst(BotController& bot, SimEntity& attacker) {
    BotSquad* guard = FirstSquadOfKind(SquadKind::Guard);
    if (guard == nullptr) guard = &CreateSquad(bot, SquadKind::Guard, EntityItself(attacker));
    // Damage can arrive after losses that CleanSquads has not yet seen, so the squad is cleaned
    // here before its members are counted.
    std::vector<const SimEntity*> gone;
    for (const auto& [key, member] : guard->Members())
        if (IsUnitGone(member.get())) gone.push_back(key);
    for (const SimEntity* member : gone) guard->RemoveMember(*member);

    if (guard->MemberCount() > 0) {
        SimEntity& leader = guard->MemberNearestCenter();
        // A target that is still valid is kept, so a second attacker does not pull the guards off
        // the first.
        if (!guard->IsTargetValid(leader)) guard->SetTarget(EntityItself(attacker));
        return;
    }
    const GridMap* map = World().Map();
    if (map == nullptr) throw NullReferenceError("The squad manager's world has no map to recruit guards on.");
    // Recruits are sought around one of the participant's bases, so units near the attacker but
    // far from that base stay where they are.
    const Int3Position centre = map->CellCentre(RandomBaseCell());
    std::vector<SimEntity*> candidates = World().FindEntitiesInCircle(centre, CellRadius(config_->GuardRecruitRadius));
    std::erase_if(candidates, [this](SimEntity* e) { return !IsGuardCandidate(*e); });
    for (SimEntity* recruit : QueryEntitiesNear(std::move(candidates), World(), attacker.CenterPosition()))
        guard->AddMember(*recruit);
}

PackedCell AiSquadManager::RandomBaseCell() {
    std::vector<SimEntity*> own;
    for (SimEntity* base : baseEntityIndex_.Entities())
        if (IsOwnEntity(*base)) own.push_back(base);
    // With no base entity left the stored base cell serves instead, and no random number is drawn.
    if (own.empty()) return BaseCell();
    return own[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(own.size())))]->Location();
}

// Forgets the squad's units, so the next takeover treats the surviving ones as new. The known set
// must be filtered before ClearMembers, because afterwards HasMember would find none of them.
void AiSquadManager::ReleaseSquadUnits(BotSquad& squad) {
    UnitSet kept;
    for (const auto& [key, unit] : knownUnits_)
        if (!squad.HasMember(*unit)) kept.Add(key, unit);
    knownUnits_ = std::move(kept);
    squad.ClearMembers();
}

BotSquad* AiSquadManager::FirstSquadOfKind(SquadKind kind) const {
    // New squads are added at the end, so the earliest of the kind is the one found.
    for (const std::shared_ptr<BotSquad>& squad : squads_)
        if (AiSquadSelections::IsSquadOfKind(*squad, kind)) return squad.get();
    return nullptr;
}

// Each squad is its own heap object, so the reference stays good when squads_ grows. A squad left
// without members is erased at the next CleanSquads.
BotSquad& AiSquadManager::CreateSquad(BotController& bot, SquadKind kind, const EntityOffsetPair& target) {
    squads_.push_back(std::make_shared<BotSquad>(bot, *this, kind, target));
    return *squads_.back();
}

std::optional<std::vector<TextEntry>> AiSquadManager::SavedData(SimEntity&) { return SaveState(); }

std::optional<std::vector<TextEntry>> AiSquadManager::SaveState() const {
    // A disabled manager saves no entries at all, rather than empty lists that would overwrite
    // state on loading.
    if (IsDisabled()) return std::nullopt;
    std::vector<TextEntry> squads;
    squads.reserve(squads_.size());
    for (const std::shared_ptr<BotSquad>& squad : squads_) squads.push_back(AiSquadSelections::SquadEntry(*squad));

    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(SquadsKey), SharedText(SquadsValue), std::move(squads));
    entries.push_back(SavedLeaf(SavedBaseCellKey, TypedObjectSaver::FormatValueAsText(BaseCell())));
    entries.push_back(SavedLeaf(IdleUnitsKey, TypedObjectSaver::FormatValueAsText(IdsOfPresent(*this, idleUnits_))));
    std::vector<std::shared_ptr<SimEntity>> known;
    known.reserve(knownUnits_.Count());
    for (const auto& [key, unit] : knownUnits_) known.push_back(unit);
    entries.push_back(SavedLeaf(KnownUnitsKey, TypedObjectSaver::FormatValueAsText(IdsOfPresent(*this, known))));
    entries.push_back(SavedLeaf(RaidCountdownKey, TypedObjectSaver::FormatValueAsText(raidCountdown_.Value())));
    entries.push_back(SavedLeaf(NewUnitsCountdownKey, TypedObjectSaver::FormatValueAsText(newUnitsCountdown_.Value())));
    entries.push_back(
        SavedLeaf(SquadTickCountdownKey, TypedObjectSaver::FormatValueAsText(squadTickCountdown_.Value())));
    entries.push_back(
        SavedLeaf(MainAttackCountdownKey, TypedObjectSaver::FormatValueAsText(mainAttackCountdown_.Value())));
    return entries;
}

// Everything is parsed into locals before the manager changes, so an error in any entry leaves its
// state as it was. A key that is absent leaves its value alone.
void AiSquadManager::LoadState(SimEntity& self, const TextNode& node) {
    if (World().IsReplay()) return;

    const std::optional<PackedCell> baseCell = ParseSavedEntry<PackedCell>(node, SavedBaseCellKey);
    const std::optional<std::vector<uint32_t>> idle = ParseSavedEntry<std::vector<uint32_t>>(node, IdleUnitsKey);
    const std::optional<std::vector<uint32_t>> known = ParseSavedEntry<std::vector<uint32_t>>(node, KnownUnitsKey);
    const std::optional<int32_t> raid = ParseSavedEntry<int32_t>(node, RaidCountdownKey);
    const std::optional<int32_t> newUnits = ParseSavedEntry<int32_t>(node, NewUnitsCountdownKey);
    const std::optional<int32_t> squadTick = ParseSavedEntry<int32_t>(node, SquadTickCountdownKey);
    const std::optional<int32_t> mainAttack = ParseSavedEntry<int32_t>(node, MainAttackCountdownKey);
    std::optional<SquadList> squads;
    if (const TextEntry* entry = node.EntryWithKey(SquadsKey)) {
        // Each restored squad is built with a reference to the bot, so the bot has to be attached
        // by then.
        if (bot_ == nullptr)
            throw InvalidOperationError(
                "Saved squads cannot be restored before the bot has attached the squad manager.");
        squads.emplace();
        for (const TextEntry& child : entry->Node().Children())
            squads->push_back(BotSquad::Deserialize(*bot_, *this, child.Node()));
    }

    if (baseCell.has_value()) BaseCellChanged(*baseCell);
    // The manager's own entity is never one of its units: held in its own
    // lists it would keep itself alive for good.
    if (idle.has_value()) {
        idleUnits_.clear();
        for (SimEntity* unit : AiSquadSelections::RestoreEntities(World(), *idle))
            if (unit != &self) idleUnits_.push_back(unit->shared_from_this());
    }
    if (known.has_value()) {
        knownUnits_.Clear();
        // An id listed twice is added once; the manager's own entity is skipped here as well.
        for (SimEntity* unit : AiSquadSelections::RestoreEntities(World(), *known))
            if (unit != &self && !knownUnits_.Contains(unit)) knownUnits_.Add(unit, unit->shared_from_this());
    }
    if (raid.has_value()) raidCountdown_.Set(*raid);
    if (newUnits.has_value()) newUnitsCountdown_.Set(*newUnits);
    if (squadTick.has_value()) squadTickCountdown_.Set(*squadTick);
    if (mainAttack.has_value()) mainAttackCountdown_.Set(*mainAttack);
    // The tick queue is not saved, so restored squads wait for the squad countdown to run out
    // before their first tick.
    if (squads.has_value()) {
        squads_ = std::move(*squads);
        // The squads replaced must not act any more.
        squadTickQueue_.clear();
    }
}

// After this the base index no longer follows the world, so raids and guard recruiting must not
// rely on it any more.
void AiSquadManager::Dispose() { baseEntityIndex_.Dispose(); }

const TypeInfo& AiSquadManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiSquadManager>("AiSquadManager")
                                      .Base<AiModuleComponent>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
