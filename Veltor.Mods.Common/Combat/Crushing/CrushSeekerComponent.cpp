/*
 * Counts down a pause on idle ticks, then searches a circle around the entity and queues a move
 * toward the chosen victim. OnCreated caches the mover and the disguise ability that later
 * searches use, and OnEnabled draws the first pause. IdleTick drives the rest: FindVictim filters
 * candidates through IsVictim, and a new pause is drawn only after a victim was found.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerComponent.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Interfaces/CloakSource.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <vector>

namespace Veltor::Common {

CrushSeekerComponent::CrushSeekerComponent(const CrushSeekerConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

void CrushSeekerComponent::OnCreated(SimEntity& entity) {
    groundMover_ = GroundMover::Of(entity);
    // A ground mover takes precedence, so at most one of the two pointers is set; IdleTick relies
    // on this to choose the kind of move.
    airMover_ = groundMover_ == nullptr ? AirMover::Of(entity) : nullptr;
    if (groundMover_ != nullptr)
        lineColour_ = groundMover_->Config().TargetLineColour;
    else if (airMover_ != nullptr)
        lineColour_ = airMover_->Config().TargetLineColour;
    const EntityDescriptor* descriptor = entity.Descriptor();
    seesThroughDisguise_ = descriptor != nullptr && descriptor->HasConfig<RevealsOwnerOverrides>();
    ConditionalComponent::OnCreated(entity);
}

void CrushSeekerComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    DrawSeekDelay(entity);
}

void CrushSeekerComponent::DrawSeekDelay(SimEntity& entity) {
    // Each draw advances the generator the whole world shares, so an added, dropped or reordered
    // draw changes the numbers its other users get. With the defaults 10 and 15 the pause is 10 to
    // 14.
    seekDelay_ = entity.World().SharedRandom().Next(config_->MinSeekDelay, config_->MaxSeekDelay);
}

bool CrushSeekerComponent::IsVictim(const SimEntity& entity, const SimEntity& candidate) const {
    if (&candidate == &entity) return false;
    if (candidate.IsDead() || !candidate.InWorld()) return false;
    if (candidate.Location() == entity.Location()) return false;
    if (!IsEntityAtGroundLevel(candidate)) return false;

    const ParticipantObject* owner = entity.Owner();
    // Without an owner there is no stance to judge by, so an ownerless seeker finds no victims.
    if (owner == nullptr) return false;
    ParticipantRelation relation = owner->StanceToward(candidate.Owner());
    const OwnerOverride* disguise = candidate.GetOrDefault<OwnerOverride>();
    // The disguise replaces the true relation unless the real owner is an ally. An enemy disguised
    // as an ally is therefore judged as 4, and a VictimRelations of 3 spares it.
    if (disguise != nullptr && disguise->IsActive() && !seesThroughDisguise_ && relation != ParticipantRelation::Ally)
        relation = owner->StanceToward(disguise->ApparentOwner());
    // Relations are single bits: a setting of 3 accepts enemy (1) and neutral (2), but 3 & 4 is 0,
    // so allies are refused.
    if ((config_->VictimRelations & static_cast<int32_t>(relation)) == 0) return false;

    if (CloakSource::HidesFrom(candidate, owner)) return false;
    // One accepting crushable is enough, and a candidate with none is no victim.
    for (const CrushableSource& crushable : candidate.All<CrushableSource>())
        if (crushable.CanBeCrushedBy(candidate, entity, config_->CrushKinds)) return true;
    return false;
}

SimEntity* CrushSeekerComponent::FindVictim(SimEntity& entity) const {
    std::vector<SimEntity*> victims;
    for (SimEntity* candidate :
         entity.World().FindEntitiesInCircle(entity.CenterPosition(), config_->SeekRadius.Length))
        if (IsVictim(entity, *candidate)) victims.push_back(candidate);
    return QueryEntitiesDefault(std::move(victims), entity);
}

void CrushSeekerComponent::IdleTick(SimEntity& entity) {
    if (IsDisabled()) return;
    // The old value is tested after the decrement is stored. A pause of 10 skips ten idle ticks
    // and searches on the eleventh.
    const int32_t delay = seekDelay_;
    seekDelay_ = delay - 1;
    if (delay >= 1) return;

    SimEntity* victim = FindVictim(entity);
    // Returning without a new draw leaves the delay at or below zero, so the next idle tick
    // searches again.
    if (victim == nullptr) return;
    std::shared_ptr<EntityAction> move;
    if (airMover_ != nullptr)
        move =
            MoveAction::ToTarget(entity, CommandTarget::Entity(victim->shared_from_this()), std::nullopt, lineColour_);
    else if (groundMover_ != nullptr)
        move = groundMover_->MoveTo(victim->Location(), 0, nullptr, false, lineColour_);
    // An entity with neither mover has no move to queue, yet it still starts a new pause below.
    if (move != nullptr) entity.AppendAction(std::move(move));
    DrawSeekDelay(entity);
}

const TypeInfo& CrushSeekerComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CrushSeekerComponent>("CrushSeekerComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<IdleTickListener>();
    return info;
}

} // namespace Veltor::Common
