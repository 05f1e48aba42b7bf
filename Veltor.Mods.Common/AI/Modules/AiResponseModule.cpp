/*
 * Sends groups of idle armed units to places where an enemy struck or is expected. OnAttacked and
 * SearchThreat feed the alert list; Tick, once per response interval, lets ChoosePlace pick an
 * uncovered alert or site, gathers units that have a path there and queues two commands for them.
 * An answered alert passes into the site list through MergeSite, and sites are revisited in
 * rotation while they stay uncovered. Both lists are packed from slot 0, and their counts tell how
 * many slots are valid.
 */
#include "Veltor.Mods.Common/AI/Modules/AiResponseModule.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiResponseModuleConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommand.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathFinderService.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// A radius in cells as world units, held to the int32 range.
int32_t CellsToWorld(int32_t cells) {
    // The product is formed in 64 bits and then clamped: 9 cells give 9216, a negative radius
    // gives 0, and from 2097152 cells up the result stays at the int32 maximum.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{cells} * 1024, 0, std::numeric_limits<int32_t>::max()));
}

bool HasAnyOf(const SimEntity& entity, TargetTypeSet types) {
    const TargetTypeSet own = entity.CollectFromEnabledComponents();
    return !own.IsEmpty() && own.Overlaps(types);
}

} // namespace

AiResponseModule::AiResponseModule(SimEntity& entity, const AiResponseModuleConfig& config)
    : AiModuleComponent(entity, config), config_(&config), participant_(&Participant()) {}

int32_t AiResponseModule::FirstCountdownInterval() const { return config_->ResponseInterval; }

void AiResponseModule::OnEnabled(SimEntity& entity) {
    AiModuleComponent::OnEnabled(entity);
    alertCount_ = 0;
    siteCount_ = 0;
    siteIndex_ = 0;
    attackCooldown_ = 0;
    SimEntity* worldEntity = World().WorldEntity();
    pathService_ = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<PathFinderService>();
}

bool AiResponseModule::IsUnusable(const SimEntity* entity) const {
    return entity == nullptr || entity->IsDead() || !entity->InWorld() || entity->Owner() != participant_;
}

bool AiResponseModule::IsUnavailable(const SimEntity* entity) const { return IsUnusable(entity) || !entity->IsIdle(); }

// Accepts null, so damage without an attacker can be passed straight in. An enemy whose enabled
// components give no target type is no threat, and neither is one with the exclusion config on its
// descriptor.
bool AiResponseModule::IsThreat(const SimEntity* entity) const {
    if (entity == nullptr || entity->IsDead()) return false;
    if (participant_->StanceToward(entity->Owner()) != ParticipantRelation::Enemy) return false;
    const EntityDescriptor* descriptor = entity->Descriptor();
    if (descriptor != nullptr && descriptor->HasConfig<AiTargetExclusionConfig>()) return false;
    const TargetTypeSet types = entity->CollectFromEnabledComponents();
    return !types.IsEmpty() && !types.Overlaps(config_->IgnoredAttackerTypes);
}

// Stops at the first covering entity, so EnemySeen may miss enemies when Covered is true. When
// Covered is false the whole circle was examined and EnemySeen is complete, which is the case
// ChoosePlace uses. An enemy outside EnemyPresenceTypes sets EnemySeen but leaves the place open
// to an answer.
AiResponseModule::Cover AiResponseModule::HasCover(Int3Position position, int32_t radius) const {
    Cover cover;
    for (SimEntity* entity : World().FindEntitiesInCircle(position, radius)) {
        const ParticipantRelation relation = participant_->StanceToward(entity->Owner());
        if (relation == ParticipantRelation::Ally) {
            if (HasAnyOf(*entity, config_->DefenderTypes)) {
                cover.Covered = true;
                return cover;
            }
        } else if (relation == ParticipantRelation::Enemy) {
            cover.EnemySeen = true;
            if (HasAnyOf(*entity, config_->EnemyPresenceTypes)) {
                cover.Covered = true;
                return cover;
            }
        }
    }
    return cover;
}

// With all five slots taken, the new cell overwrites slot 0, the one ChoosePlace tests first; the
// other four keep their order.
void AiResponseModule::AddAlert(PackedCell cell) {
    if (alertCount_ < SlotCount)
        alerts_[static_cast<std::size_t>(alertCount_++)] = cell;
    else
        alerts_[0] = cell;
}

void AiResponseModule::RemoveFirstAlert() {
    if (alertCount_ <= 0) return;
    std::move(alerts_.begin() + 1, alerts_.end(), alerts_.begin());
    alerts_.back().reset();
    --alertCount_;
}

// Finds the nearest site by squared distance. A cell further off than MergeRadius becomes a site
// of its own while a slot is free; otherwise the nearest site moves halfway toward it. With a
// radius of 6, a squared distance of 36 still merges and 37 does not. Once the list is full, even
// a distant cell is merged.
void AiResponseModule::MergeSite(PackedCell cell) {
    int32_t nearest = -1;
    int64_t best = 0;
    for (int32_t i = 0; i < siteCount_; ++i) {
        const PackedCell site = *sites_[static_cast<std::size_t>(i)];
        const int64_t dx = int64_t{cell.X()} - site.X(), dy = int64_t{cell.Y()} - site.Y();
        const int64_t distance = dx * dx + dy * dy;
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    const int64_t radius = config_->MergeRadius;
    if ((nearest < 0 || radius * radius < best) && siteCount_ < SlotCount) {
        sites_[static_cast<std::size_t>(siteCount_++)] = cell;
        return;
    }
    if (nearest < 0) return;
    std::optional<PackedCell>& site = sites_[static_cast<std::size_t>(nearest)];
    // Halves truncate toward zero, as C++ division does.
    const int32_t x = site->X() + (cell.X() - site->X()) / 2;
    // A site at 10 moves to 12 for a cell at 15, and to 8 for a cell at 5. The layer stays that of
    // the site.
    const int32_t y = site->Y() + (cell.Y() - site->Y()) / 2;
    site = PackedCell(x, y, site->Layer());
}

void AiResponseModule::RemoveCurrentSite() {
    if (siteCount_ <= 0) return;
    std::move(sites_.begin() + siteIndex_ + 1, sites_.end(), sites_.begin() + siteIndex_);
    sites_.back().reset();
    --siteCount_;
    // After the shift the index already points at the following site; the modulo wraps it when the
    // last one was removed, as index 2 of 3 becomes 0 of 2.
    if (siteCount_ > 0) siteIndex_ %= siteCount_;
}

std::vector<PackedCell> AiResponseModule::PathFor(const SimEntity& unit, PackedCell from, PackedCell to) const {
    GroundMover* mover = GroundMover::Of(unit);
    if (mover == nullptr) return {};
    // The world's path service; a world entity without one leaves the
    // search to the service the unit's mover was given.
    PathFinderService& finder = pathService_ != nullptr ? *pathService_ : mover->PathFinder();
    return finder.FindPathToCell(mover->Rules(), &mover->Identity(), {from}, to, 0, {}, nullptr, false);
}

// Not filtered by owner: SearchThreat sorts the result with IsThreat, Tick with IsUnavailable.
std::vector<SimEntity*> AiResponseModule::ArmedUnits() const {
    std::vector<SimEntity*> units;
    for (SimEntity& entity : World().Components().EntitiesWith<AttackComponent>()) units.push_back(&entity);
    return units;
}

void AiResponseModule::OnAttacked(BotController&, SimEntity& victim, const DamageEvent& damage) {
    if (attackCooldown_ > 0) return;
    SimEntity* attacker = damage.Attacker;
    if (!IsThreat(attacker)) return;
    // Set before the cover test, so a threat's hit on a covered entity also starts the cooldown,
    // whereas a hit by something that is no threat does not.
    attackCooldown_ = AttackCooldownTicks;
    if (HasCover(victim.CenterPosition(), CellsToWorld(config_->CoverRadius)).Covered) return;
    AddAlert(HasAnyOf(victim, config_->AttackerCellTypes) ? attacker->Location() : victim.Location());
}

std::optional<AiResponseModule::Place> AiResponseModule::ChoosePlace() {
    const GridMap* map = World().Map();
    if (map == nullptr) return std::nullopt;
    const int32_t radius = CellsToWorld(config_->CoverRadius);
    while (alertCount_ > 0) {
        const PackedCell cell = *alerts_[0];
        const Cover cover = HasCover(map->CellCentre(cell), radius);
        if (!cover.Covered) return Place{cell, true, cover.EnemySeen};
        RemoveFirstAlert();
    }
    while (siteCount_ > 0) {
        const PackedCell cell = *sites_[static_cast<std::size_t>(siteIndex_)];
        const Cover cover = HasCover(map->CellCentre(cell), radius);
        if (!cover.Covered) return Place{cell, false, cover.EnemySeen};
        RemoveCurrentSite();
    }
    // A threat found now is stored as an alert and no place is returned, so it is answered at the
    // next decision at the earliest.
    SearchThreat();
    return std::nullopt;
}

void AiResponseModule::SearchThreat() {
    std::vector<SimEntity*> threats;
    for (SimEntity* unit : ArmedUnits())
        if (IsThreat(unit)) threats.push_back(unit);
    if (threats.empty()) return;
    std::vector<SimEntity*> own;
    for (const auto& [id, entity] : World().EntitiesById())
        if (!IsUnavailable(entity.get())) own.push_back(entity.get());
    if (own.empty()) return;
    // Any idle entity of the participant can be drawn, armed or not, as the presumed goal of the
    // threats. The draw comes after both empty checks, so no random number is used up when there
    // is nothing to search for.
    const SimEntity& drawn = *own[static_cast<std::size_t>(Random().Next(static_cast<int32_t>(own.size())))];
    for (SimEntity* threat : threats) {
        const std::vector<PackedCell> path = PathFor(*threat, threat->Location(), drawn.Location());
        if (path.empty()) continue;
        // The middle cell of the threat's path: 9 cells give index 4. The first threat with a path
        // ends the search, so a call adds at most one alert.
        const PackedCell cell = path[path.size() / 2];
        WriteBotDebugLine("Bot {} expects {} at {}.",
                          std::vector<std::string>{participant_->InternalName(), threat->ToString(), cell.ToString()});
        AddAlert(cell);
        return;
    }
}

void AiResponseModule::Tick(BotController& bot) {
    if (attackCooldown_ > 0) --attackCooldown_;
    if (!CountdownElapsed(config_->ResponseInterval)) return;
    std::optional<Place> place = ChoosePlace();
    if (!place.has_value()) return;

    auto group = std::make_shared<std::vector<std::shared_ptr<SimEntity>>>();
    bool moved = false;
    for (SimEntity* unit : ArmedUnits()) {
        if (static_cast<int32_t>(group->size()) >= config_->GroupSize) break;
        if (IsUnavailable(unit)) continue;
        const std::vector<PackedCell> path = PathFor(*unit, unit->Location(), place->Cell);
        if (path.empty()) continue;
        group->push_back(unit->shared_from_this());
        // Paths start at the goal end, so index size / 4 lies a quarter of the way back: 20 cells
        // give index 5. This happens once, for the first unit accepted; later units are tested for
        // a path to the moved cell, which the commands and MergeSite use too.
        if (place->EnemySeen && !moved) {
            // Toward an enemy the group stops short, on the way there.
            place->Cell = path[path.size() / 4];
            moved = true;
        }
    }
    // No unit could go, so the place is dropped; otherwise an unreachable one would come up again
    // at later decisions. A GroupSize of 0 or less ends here as well.
    if (group->empty()) {
        if (place->Urgent)
            RemoveFirstAlert();
        else
            RemoveCurrentSite();
        return;
    }
    const std::vector<std::string> line{participant_->InternalName(), std::to_string(group->size()),
                                        place->Cell.ToString()};
    if (place->Urgent) {
        RemoveFirstAlert();
        MergeSite(place->Cell);
        WriteBotDebugLine("Bot {} answers an alert with {} units at {}.", line);
    } else {
        WriteBotDebugLine("Bot {} visits a site with {} units at {}.", line);
        // The count is at least 1 here, because a place that is not urgent came from the site list
        // and nothing was removed since.
        siteIndex_ = (siteIndex_ + 1) % siteCount_;
    }

    // ChoosePlace returns no place without a map, so the pointer can be dereferenced.
    const GridMap& map = *World().Map();
    const CellOffset margin(config_->AreaMargin, config_->AreaMargin);
    // Read while the first unit still stands where it was idle; the queued Move sends the whole
    // group back to this one cell.
    const PackedCell back = group->front()->Location();
    const CommandRecord::EntityList members = group;
    // The two cells are opposite corners of the box: for cell (20, 30) and a margin of 1 they are
    // (21, 31) and (19, 29), which spans 3 by 3 cells.
    bot.QueueCommand(CommandRecord(std::string(CellTargetCommand::BandCommand), nullptr,
                                   CommandTarget::Cell(map, place->Cell + margin, 0), std::nullopt, false, nullptr,
                                   place->Cell - margin, 0, members));
    bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(CommandNames::Move), nullptr,
                                                     CommandTarget::Cell(map, back, 0), true, nullptr, members));
}

std::unique_ptr<Object> AiResponseModuleConfig::Create(EntityInitContext& context) const {
    // The module keeps a pointer to this config, so the config has to outlive it.
    return std::make_unique<AiResponseModule>(context.Entity(), *this);
}

const TypeInfo& AiResponseModuleConfig::StaticType() {
    using C = AiResponseModuleConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AiResponseModuleConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("IgnoredAttackerTypes", &C::IgnoredAttackerTypes)
                                      .Field("AttackerCellTypes", &C::AttackerCellTypes)
                                      .Field("DefenderTypes", &C::DefenderTypes)
                                      .Field("EnemyPresenceTypes", &C::EnemyPresenceTypes)
                                      .Field("GroupSize", &C::GroupSize)
                                      .Field("ResponseInterval", &C::ResponseInterval)
                                      .Field("AreaMargin", &C::AreaMargin)
                                      .Field("CoverRadius", &C::CoverRadius)
                                      .Field("MergeRadius", &C::MergeRadius)
                                      .Creatable();
    return info;
}

const TypeInfo& AiResponseModule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiResponseModule>("AiResponseModule").Base<AiModuleComponent>();
    return info;
}

} // namespace Veltor::Common
