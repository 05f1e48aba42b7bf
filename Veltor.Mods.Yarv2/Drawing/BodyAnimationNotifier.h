#pragma once

// The notifier of BodyAnimationNotifierConfig. The body and the listeners
// are taken when the entity is created; without a body of that name the
// notices do nothing.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/ActivityListeners.h"
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifierConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {
class BodyAnimation;
class NotificationPairListener;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class BodyAnimationNotifier final : public ConditionalComponentOf<BodyAnimationNotifierConfig>,
                                    public Common::FirstActivityListener,
                                    public Common::SecondActivityListener {
public:
    explicit BodyAnimationNotifier(const BodyAnimationNotifierConfig& config) : ConditionalComponentOf(&config) {}

    // Null when the entity has no body of that name.
    Common::BodyAnimation* Body() const noexcept { return body_; }

    void NotifyFirst(SimEntity& entity, SimEntity*, int32_t) override;
    void NotifySecond(SimEntity& entity, SimEntity*, int32_t) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void PlayThenTell(SimEntity& entity, const std::string& sequence, bool first);

    Common::BodyAnimation* body_ = nullptr;
    std::vector<Common::NotificationPairListener*> listeners_;
};

} // namespace Veltor::Yarv2
