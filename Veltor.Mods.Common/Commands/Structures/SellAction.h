#pragma once

// Sells the entity: pays its owner the refund (the kind's value scaled by
// the refund share and by the entity's hit points; a negative refund is
// taken, at most what the owner holds), tells the sale listeners, shows the
// refund to an allied viewer, gives the owner the sale notice and destroys
// the entity. Not interruptible; done in the tick it runs.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class HitPointsSource;
class ResourceAccount;
class SaleRules;

class SellAction final : public EntityAction {
public:
    // The channel the sale notice plays on.
    static constexpr std::string_view NotificationChannel = "Speech";
    // How long the refund text stays up.
    static constexpr int32_t SaleTextTicks = 30;

    // NullReferenceError naming the entity when its kind has no sale rules.
    SellAction(const SimEntity& entity, bool showText);

    // hp * (percent * value) / (max * 100): the share of the value is an
    // int32 product that wraps, the rest is 64-bit and truncated toward
    // zero, and the result is taken as int32. DivideByZeroError for a
    // maximum of 0.
    static int32_t Refund(int32_t hitPoints, int32_t maxHitPoints, int32_t percent, int32_t value);
    // The refund text is shown only when asked for, for a gain, and when
    // the viewer (none shows everything) is allied to the owner.
    static bool ShowsSaleText(bool showText, int32_t refund, const ParticipantObject* owner,
                              const ParticipantObject* viewer);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    void ShowSaleText(SimEntity& entity, int32_t refund) const;

    const HitPointsSource* health_;
    const SaleRules* rules_;
    bool showText_;
};

} // namespace Veltor::Common
