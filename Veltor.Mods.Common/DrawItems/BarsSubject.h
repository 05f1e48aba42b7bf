#pragma once

// What the bar items read of the entity they decorate: whether it is in
// the world and alive, its hit points when it has health, and the value
// bars its components offer, in the entity's order.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class BarsSubject {
public:
    struct HealthReading {
        bool IsDead = false;
        int32_t HitPoints = 0;
        int32_t DisplayedHitPoints = 0;
        int32_t MaxHitPoints = 0;
        int32_t DamageState = 0;
    };

    struct ValueBar {
        // 0..1.
        float Fraction = 0;
        ArgbColor Colour;
        // Shown (and given its slot) even when the fraction is 0.
        bool ShowsWhenEmpty = false;
    };

    virtual ~BarsSubject() = default;
    virtual bool InWorld() const = 0;
    virtual bool IsDead() const = 0;
    virtual Int3Position CenterPosition() const = 0;
    // None when the entity has no health.
    virtual std::optional<HealthReading> Health() const = 0;
    virtual std::vector<ValueBar> ValueBars() const = 0;

protected:
    BarsSubject() = default;
    BarsSubject(const BarsSubject&) = default;
    BarsSubject& operator=(const BarsSubject&) = default;
};

} // namespace Veltor::Common
