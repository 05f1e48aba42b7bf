/*
 * Reports how far an entity's charge timer has come, as a share from 0 (just started) to 1
 * (charged). The timers belong to the owner's participant entity, so their manager is looked up at
 * construction and again when the owner changes. Value then picks a timer, checks whether the
 * viewer may see it and works out the share.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeBar.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Participants/ParticipantRelation.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"

namespace Veltor::Common {

namespace ChargeBarDetail {

// No owner, an owner without an entity and an entity without a timer manager all give null, which
// Value reports as 0.
const ChargeTimerManager* TimersOfOwner(const ParticipantObject* owner) {
    const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return own != nullptr ? own->GetOrDefault<ChargeTimerManager>() : nullptr;
}

} // namespace ChargeBarDetail

std::unique_ptr<Object> ChargeBarConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChargeBar>(context.Entity(), *this);
}

const TypeInfo& ChargeBarConfig::StaticType() {
    using C = ChargeBarConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ChargeBarConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("VisibleToRelations", &C::VisibleToRelations)
                                      .Field("Colour", &C::Colour)
                                      .Creatable();
    return info;
}

ChargeBar::ChargeBar(const SimEntity& entity, const ChargeBarConfig& config)
    : ConditionalComponentOf(&config), entity_(&entity), timers_(ChargeBarDetail::TimersOfOwner(entity.Owner())) {}

// Without this the bar would go on reading the former owner's timers.
void ChargeBar::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    timers_ = ChargeBarDetail::TimersOfOwner(newOwner);
}

float ChargeBar::Value() const {
    if (IsDisabled() || timers_ == nullptr) return 0.0f;
    const ChargeTimer* timer = nullptr;
    for (const ChargeTimer& candidate : timers_->TimersOf(*entity_))
        if (!candidate.IsBlocked()) {
            // The first timer that is not blocked wins, in the manager's order, even if a later
            // one is further along.
            timer = &candidate;
            break;
        }
    if (timer == nullptr) return 0.0f;
    const SimulationWorld& world = entity_->World();
    const ParticipantObject* viewer = world.ViewingParticipant();
    // With neither a viewing nor a local participant, the relation check is skipped and the value
    // is given.
    if (viewer == nullptr) viewer = world.LocalParticipant();
    if (viewer != nullptr) {
        const ParticipantObject* owner = entity_->Owner();
        const auto relation =
            static_cast<int32_t>(owner != nullptr ? owner->StanceToward(viewer) : ParticipantRelation::Neutral);
        // Relations are bit flags, and each bit of the relation must be in the mask. A relation of
        // 4 passes a mask of 5, but with a mask of 1 the bit 4 is left over and the bar reads 0.
        if ((relation & ~Config().VisibleToRelations) != 0) return 0.0f;
    }
    // A timer that takes no time is always charged; its share would divide
    // by zero.
    const int32_t chargeTicks = timer->ChargeTicks();
    if (chargeTicks < 1) return 1.0f;
    // With 50 of 200 ticks remaining this gives 0.75. The casts matter, as whole-number division
    // would make the share 0 and the bar full.
    return 1.0f - static_cast<float>(timer->RemainingTicks()) / static_cast<float>(chargeTicks);
}

const TypeInfo& ChargeBar::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChargeBar>("ChargeBar")
                                      .Base<ConditionalComponent>()
                                      .Interface<ProgressDisplay>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
