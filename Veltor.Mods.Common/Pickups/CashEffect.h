#pragma once

// A pickup effect that pays the collector's owner, or charges it (never
// more than it holds in cash and resources), at the end of the frame, and
// may show the amount rising from the collector.

#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <cstdint>

namespace Veltor::Common {

class CashEffectConfig final : public PickupEffectConfig {
public:
    int32_t Amount = 2000;
    bool ShowAmount = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CashEffect final : public PickupEffect {
public:
    static constexpr int32_t ShownTicks = 30;

    CashEffect(EntityInitContext& context, const CashEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    // The amount that changes hands for an owner holding that much: the
    // configured amount, a charge clamped to what is held.
    static int32_t AmountFor(int32_t amount, int32_t held) noexcept;

    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CashEffectConfig* config_;
};

} // namespace Veltor::Common
