/*
 * Runs a timed change of owner as a countdown. Start and the final Tick both call ChangeOwner, and
 * OwnerChanged has to tell those two changes from foreign ones. For this they note the owner they
 * are about to set in expectedOwner_, which OwnerChanged consumes.
 */
#include "Veltor.Mods.Common/Ownership/OwnerLoanComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> OwnerLoanComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OwnerLoanComponent>(context.Entity(), *this);
}

const TypeInfo& OwnerLoanComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerLoanComponentConfig>("OwnerLoanComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BarColor", &OwnerLoanComponentConfig::BarColor)
                                      .Creatable();
    return info;
}

OwnerLoanComponent::OwnerLoanComponent(SimEntity& entity, const OwnerLoanComponentConfig& config)
    : config_(&config), returnOwner_(entity.Owner()) {}

void OwnerLoanComponent::Start(SimEntity& entity, ParticipantObject* newOwner, int32_t ticks) {
    remaining_ = ticks;
    duration_ = ticks;
    // Set before ChangeOwner, so that the notification finds it even if it arrives during the
    // call. Otherwise the borrower would be recorded as the owner to return to.
    expectedOwner_ = newOwner;
    entity.ChangeOwner(newOwner);
}

void OwnerLoanComponent::Tick(SimEntity& entity) {
    if (!entity.InWorld()) return;
    remaining_ -= 1;
    // Only the step from 1 to 0 ends a loan; an idle count keeps falling.
    if (remaining_ != 0) return;
    // The return is announced in the same way as the loan.
    expectedOwner_ = returnOwner_;
    entity.ChangeOwner(returnOwner_);
    entity.CancelCurrentAction();
}

void OwnerLoanComponent::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    // The optional separates "no change expected" from "a change to a null owner expected", which
    // a plain pointer could not do.
    if (expectedOwner_ && *expectedOwner_ == newOwner) {
        expectedOwner_.reset();
        return;
    }
    // A foreign change leaves the countdown running; when it ends, the entity goes to the owner
    // recorded here.
    returnOwner_ = newOwner;
}

float OwnerLoanComponent::ProgressFraction() const {
    // Also keeps the division valid: remaining_ starts equal to duration_ and only falls, so 1 or
    // more left means a positive duration. A loan of 100 ticks with 25 left gives 0.25.
    if (remaining_ < 1) return 0;
    return static_cast<float>(remaining_) / static_cast<float>(duration_);
}

const TypeInfo& OwnerLoanComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerLoanComponent>("OwnerLoanComponent")
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
