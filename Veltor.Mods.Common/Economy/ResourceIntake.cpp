/*
 * Converts resources delivered to a structure into value for its owner's ResourceAccount, and
 * gathers that value for a floating text. Created collects the percentages that ValueOf applies,
 * so they must be in place before deliveries are valued. Deliver prices the amount, books it as
 * stored resources or cash, tells the listeners of the same owner and adds to the pending display
 * value, which Tick later shows and clears. The account pointer is cached and replaced when the
 * owner changes.
 */
#include "Veltor.Mods.Common/Economy/ResourceIntake.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceIntakeInterfaces.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// How long the value shown above the structure stays up.
constexpr int32_t DisplayTicks = 30;

// Null passes through each step: no owner, an owner without an entity and an entity without an
// account all give null, which Deliver answers by taking in nothing.
ResourceAccount* ResourceIntakeAccountOf(const ParticipantObject* owner) {
    SimEntity* entity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

} // namespace

std::unique_ptr<Object> ResourceIntakeConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ResourceIntake>(this, context.Entity());
}

const TypeInfo& ResourceIntakeConfig::StaticType() {
    using C = ResourceIntakeConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceIntakeConfig")
                                      .Base<ComponentConfig>()
                                      .Field("IntoStorage", &C::IntoStorage)
                                      .Field("DropOverflow", &C::DropOverflow)
                                      .Field("ShowValue", &C::ShowValue)
                                      .Field("ShowInterval", &C::ShowInterval)
                                      .Field("DisplayColour", &C::DisplayColour)
                                      .Creatable();
    return info;
}

ResourceIntake::ResourceIntake(const ResourceIntakeConfig* config, SimEntity& entity)
    : config_(config), account_(ResourceIntakeAccountOf(entity.Owner())), displayCountdown_(config->ShowInterval) {}

// The percentages are read once here and not again in Deliver or OwnerChanged, so a source that
// changes its answer later has no effect on this structure. The account is looked up again only
// when the constructor found none.
void ResourceIntake::Created(SimEntity& entity) {
    valueModifiers_.clear();
    for (const ResourceValueModifierSource& source : entity.All<ResourceValueModifierSource>())
        valueModifiers_.push_back(source.ResourceValuePercent());
    if (account_ == nullptr) account_ = ResourceIntakeAccountOf(entity.Owner());
}

void ResourceIntake::OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    account_ = ResourceIntakeAccountOf(newOwner);
}

int32_t ResourceIntake::ValueOf(int32_t unitValue, int32_t amount) const {
    return ApplyPercentModifiers(unitValue * amount, valueModifiers_);
}

// The returned amount can be lower than the one passed in, so the caller must count only the
// returned units as delivered.
int32_t ResourceIntake::Deliver(SimEntity& entity, const std::string& kind, int32_t amount) {
    if (account_ == nullptr) return 0;
    const int32_t* unitValue = account_->Config().ResourceValues.Find(kind);
    if (unitValue == nullptr) return 0;
    int32_t value = ValueOf(*unitValue, amount);
    if (config_->IntoStorage) {
        const int32_t free = account_->Capacity() - account_->Resources();
        // The reducing loop below needs a bound of at least 0. With 500 stored and a capacity of
        // 400, free is -100 and room is 0, so a delivery of positive value shrinks to amount 0.
        const int32_t room = std::max(free, 0);
        // Without DropOverflow the amount falls one unit at a time and is priced afresh, so the
        // percentages apply to the whole remainder. With unit value 25, no modifiers, amount 10
        // and room 180, the value goes 250, 225, 200, 175 and stops at amount 7.
        if (config_->DropOverflow) {
            value = std::min(value, free);
        } else {
            while (value > room) value = ValueOf(*unitValue, --amount);
        }
        account_->GiveResources(value);
    } else if (value < 0) {
        // A value below 0, as a negative unit value can give, goes through ChangeCash; GiveCash
        // gets only values from 0 up.
        account_->ChangeCash(value);
    } else {
        account_->GiveCash(value);
    }

    // Listeners hear the amount and value after any reduction, and they are told even when the
    // amount has shrunk to 0.
    for (const auto& [listenerEntity, listener] : entity.World().Components().All<ResourcesAcceptedListener>())
        if (listenerEntity->Owner() == entity.Owner())
            listener->ResourcesAccepted(*listenerEntity, entity, kind, amount, value);
    if (config_->ShowValue) pendingDisplayValue_ += value;
    return amount;
}

// The countdown moves only while a positive value is pending, so with ShowInterval 10 the first
// delivery after a quiet time appears on the tenth tick, summed with those that came in between.
void ResourceIntake::Tick(SimEntity& entity) {
    if (!config_->ShowValue || pendingDisplayValue_ <= 0) return;
    if (--displayCountdown_ > 0) return;
    const ParticipantObject* viewer = entity.World().ViewingParticipant();
    const ParticipantObject* owner = entity.Owner();
    if (owner != nullptr && viewer != nullptr && (owner == viewer || owner->IsAlliedWith(viewer))) {
        // Colour and amount are captured by value because the pending value is cleared below,
        // before the task runs. The shared pointer keeps the entity alive until its position has
        // been read.
        entity.World().AddFrameEndTask([self = entity.shared_from_this(), colour = config_->DisplayColour,
                                        amount = pendingDisplayValue_](SimulationWorld& world) {
            world.AddEffect(std::make_unique<FloatingTextEffect>(self->CenterPosition(), colour, amount, DisplayTicks));
        });
    }
    // The reset also happens when the viewer is not allied, so value earned unseen is not shown
    // later.
    displayCountdown_ = config_->ShowInterval;
    pendingDisplayValue_ = 0;
}

const TypeInfo& ResourceIntake::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceIntake>("ResourceIntake")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<ResourceAcceptor>();
    return info;
}

} // namespace Veltor::Common
