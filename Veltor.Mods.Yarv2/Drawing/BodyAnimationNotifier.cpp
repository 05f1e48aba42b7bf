/*
 * Answers two activity notices by playing a sequence once on the entity's named body and handing
 * the follow-up to that play's completion callback. OnCreated has to run first, because both
 * notices rely on the body and the listener list it gathers. The two notices share one path,
 * PlayThenTell, and differ only in the sequence and in the flag that picks the opening or closing
 * call.
 */
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifier.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"

#include <memory>

namespace Veltor::Yarv2 {

void BodyAnimationNotifier::OnCreated(SimEntity& entity) {
    // Clearing first keeps a repeated creation call from entering a listener twice.
    listeners_.clear();
    for (Common::NotificationPairListener& listener : entity.All<Common::NotificationPairListener>())
        listeners_.push_back(&listener);
    body_ = Common::FindNamedBody(entity, Config().Body);
    ConditionalComponentOf::OnCreated(entity);
}

void BodyAnimationNotifier::NotifyFirst(SimEntity& entity, SimEntity*, int32_t) {
    PlayThenTell(entity, Config().FirstSequence, true);
}

void BodyAnimationNotifier::NotifySecond(SimEntity& entity, SimEntity*, int32_t) {
    PlayThenTell(entity, Config().SecondSequence, false);
}

void BodyAnimationNotifier::PlayThenTell(SimEntity& entity, const std::string& sequence, bool first) {
    // The disabled state is tested when the notice arrives and not again in the callback, so
    // disabling the component during the sequence still lets the listeners be told.
    if (IsDisabled() || body_ == nullptr) return;
    // The callback holds the entity weakly, so a pending play does not keep it alive. The captured
    // component is read only after the entity is found to exist and not to be destroyed.
    body_->PlayOnceThen(entity, sequence, [this, weak = entity.weak_from_this(), first] {
        const std::shared_ptr<SimEntity> self = weak.lock();
        if (self == nullptr || self->Destroyed()) return;
        for (Common::NotificationPairListener* listener : listeners_) {
            if (first)
                listener->OnPairOpened(*self);
            else
                listener->OnPairClosed(*self);
        }
    });
}

const TypeInfo& BodyAnimationNotifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyAnimationNotifier>("BodyAnimationNotifier")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::FirstActivityListener>()
                                      .Interface<Common::SecondActivityListener>();
    return info;
}

} // namespace Veltor::Yarv2
