/*
 * Tracks how far a partner has got in linking to this entity and mirrors that progress in state
 * flags. The stage goes from Idle through Reserved to Engaged, or straight from Idle to Engaged,
 * while attachment is a separate switch that leaves the stage alone. One weakly held partner slot
 * serves reservation, engagement and attachment alike. The tokens of obtained flags are kept so
 * that Reset and ReleaseStageFlag can give them back.
 */
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

std::unique_ptr<Object> StagedFlagComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<StagedFlagComponent>(*this);
}

const TypeInfo& StagedFlagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StagedFlagComponentConfig>("StagedFlagComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ReservedFlag", &StagedFlagComponentConfig::ReservedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AttachedFlag", &StagedFlagComponentConfig::AttachedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("EngagedFlag", &StagedFlagComponentConfig::EngagedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LocalOffset", &StagedFlagComponentConfig::LocalOffset)
                                      .Creatable();
    return info;
}

// The configuration is kept by reference, not copied, so it must outlive the component.
StagedFlagComponent::StagedFlagComponent(const StagedFlagComponentConfig& config)
    : ConditionalComponent(&config), config_(config) {}

void StagedFlagComponent::SetPartner(SimEntity* partner) {
    if (partner == nullptr)
        partner_.reset();
    else
        partner_ = partner->shared_from_this();
}

void StagedFlagComponent::OnCreated(SimEntity& entity) {
    mover_ = GroundMover::Of(entity);
    // Emptied first so that a repeated call would not enter a listener twice; TryEngage reads this
    // list instead of searching the entity on each poll.
    listeners_.clear();
    for (EngageListener& listener : entity.All<EngageListener>()) listeners_.push_back(&listener);
    ConditionalComponent::OnCreated(entity);
}

bool StagedFlagComponent::Reserve(SimEntity& entity, SimEntity& partner) {
    if (stage_ != StagedFlagStage::Idle || IsDisabled()) return false;
    // Stage and partner are set before the flag is obtained, so a component that reacts to the
    // flag already finds the new state.
    stage_ = StagedFlagStage::Reserved;
    SetPartner(&partner);
    ObtainFlag(entity, config_.ReservedFlag, reservedToken_);
    return true;
}

EngageResult StagedFlagComponent::TryEngage(SimEntity& entity, SimEntity& partner) {
    // Only an engagement held for someone else gives TakenByOther; a mere reservation does not. If
    // the engaged partner no longer exists, Partner() is null and a newcomer gets the same answer
    // until Reset.
    if (stage_ == StagedFlagStage::Engaged && Partner() != &partner) return EngageResult::TakenByOther;
    for (EngageListener* listener : listeners_) {
        // The listener interface is not itself an Object, hence the cross-cast. Disabled
        // components are passed over, and a listener that is not an Object is asked regardless.
        const auto* component = dynamic_cast<const Object*>(listener);
        if (component != nullptr && !IsComponentEnabled(*component)) continue;
        if (!listener->AllowEngage(entity, partner)) return EngageResult::NotNow;
    }
    if (mover_ != nullptr && !mover_->CanStayInCell(entity.Location())) return EngageResult::NotNow;
    // Engagement is recorded before the mover has come to rest, so the flag is already held while
    // it finishes its step. A mover going from cell 4,7 to 5,7 gives NotNow here; a later poll
    // with both at 5,7 gives Ready without obtaining the flag again.
    if (stage_ != StagedFlagStage::Engaged) {
        stage_ = StagedFlagStage::Engaged;
        SetPartner(&partner);
        ObtainFlag(entity, config_.EngagedFlag, engagedToken_);
    }
    if (mover_ != nullptr && mover_->FromCell() != mover_->ToCell()) return EngageResult::NotNow;
    return EngageResult::Ready;
}

void StagedFlagComponent::Attach(SimEntity& entity, SimEntity& partner) {
    if (attached_) return;
    attached_ = true;
    SetPartner(&partner);
    ObtainFlag(entity, config_.AttachedFlag, attachedToken_);
}

// Undoes Attach only: stage and partner stay, and a second call does nothing.
void StagedFlagComponent::ReleaseStageFlag(SimEntity& entity) {
    if (!attached_) return;
    attached_ = false;
    if (attachedToken_ != NoFlagToken) GiveBackFlag(entity, attachedToken_);
}

void StagedFlagComponent::Reset(SimEntity& entity) {
    stage_ = StagedFlagStage::Idle;
    partner_.reset();
    // Engaging does not give back the reserved flag, so both tokens may be held at this point and
    // each is checked on its own.
    if (reservedToken_ != NoFlagToken) GiveBackFlag(entity, reservedToken_);
    if (engagedToken_ != NoFlagToken) GiveBackFlag(entity, engagedToken_);
}

const TypeInfo& StagedFlagComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<StagedFlagComponent>("StagedFlagComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
