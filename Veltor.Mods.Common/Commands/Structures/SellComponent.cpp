/*
 * Starts a sale and previews its refund. A sell command reaches Sell, which stops the entity's
 * current action, announces the sale and hands a SellAction either to the entity's
 * PreActionSequence or to its action queue; the money moves only when that action runs. The
 * tooltip methods leave the sale alone and apply the same SellAction::Refund formula to the
 * entity's present hit points.
 */
#include "Veltor.Mods.Common/Commands/Structures/SellComponent.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Health/HitPointsSource.h"
#include "Veltor.Mods.Common/Interfaces/PreActionSequence.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/SellingInputMode.h"
#include "Veltor.Mods.Common/Commands/Structures/SellAction.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> SellComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<SellComponent>(this, context.Entity());
}

const TypeInfo& SellComponentConfig::StaticType() {
    using C = SellComponentConfig;
    // The quoted names are the setting names and need not match the members: SaleNotification
    // fills SaleNotificationName, because the plain name is taken by the SaleRules method.
    static const TypeInfo& info = TypeInfo::Describe<C>("SellComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<SaleRules>()
                                      .Field("SaleSounds", &C::SaleSounds)
                                      .Field("SaleNotification", &C::SaleNotificationName)
                                      .Field("SaleTextNotification", &C::SaleTextNotificationName)
                                      .Field("Cursor", &C::Cursor)
                                      .Field("RefundPercent", &C::RefundPercent)
                                      .Field("ShowRefund", &C::ShowRefund)
                                      .Field("TooltipEnabled", &C::TooltipEnabled)
                                      .Field("DirectAction", &C::DirectAction)
                                      .Creatable();
    return info;
}

const TypeInfo& SellComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SellComponent>("SellComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<ExtraTooltipSource>();
    return info;
}

void SellComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() == CommandNames::Sell) Sell(entity);
}

void SellComponent::Sell(SimEntity& entity) {
    // Comes first, so that a disabled component neither cancels the entity's action nor plays a
    // sound.
    if (IsDisabled()) return;
    entity.CancelCurrentAction();
    if (SoundPlayer* sound = SoundPlayer::Current())
        for (const std::string& name : Config().SaleSounds)
            sound->PlayToParticipantAt(false, entity.Owner(), name, entity.CenterPosition());
    for (SaleListener& listener : entity.All<SaleListener>()) listener.BeingSold(entity);

    auto sale = std::make_shared<SellAction>(entity, Config().ShowRefund);
    // The sale goes through the PreActionSequence only when DirectAction is off and the entity has
    // one; otherwise control falls through to the plain queue below. The return in the inner
    // branch matters, as sale has been moved from by then.
    if (!Config().DirectAction)
        if (PreActionSequence* buildUp = entity.GetOrDefault<PreActionSequence>()) {
            buildUp->StartFor(entity, std::move(sale));
            return;
        }
    entity.QueueAction(false, std::move(sale));
}

// Looks the source up on the first call and keeps the result. The separate flag is needed because
// null is a valid result: an entity without hit points is then searched once, not for each
// tooltip.
const HitPointsSource* SellComponent::Health() const {
    if (!healthLooked_) {
        health_ = entity_->GetOrDefault<HitPointsSource>();
        healthLooked_ = true;
    }
    return health_;
}

// Uses the same 1 of 1 fallback as SellAction::Tick, so the two must be changed together or the
// tooltip will promise a different sum. With 200 of 400 hit points and 50 percent of 1000 it gives
// 250.
int32_t SellComponent::Refund() const {
    const HitPointsSource* health = Health();
    const int32_t hp = health != nullptr ? health->HitPoints() : 1;
    const int32_t max = health != nullptr ? health->MaxHitPoints() : 1;
    return SellAction::Refund(hp, max, Config().RefundPercent, DescriptorValue(*entity_));
}

bool SellComponent::IsTooltipVisible(const ParticipantObject* viewer) const {
    if (!Config().TooltipEnabled || IsDisabled()) return false;
    if (!IsOfType<SellingInputMode>(entity_->World().InputMode())) return false;
    // The null test matters for an entity without an owner, where a missing viewer would otherwise
    // compare equal to the missing owner.
    return viewer != nullptr && viewer == entity_->Owner();
}

std::string SellComponent::TooltipText() const { return fmt::format("{}{}", RefundCaption, Refund()); }

} // namespace Veltor::Common
