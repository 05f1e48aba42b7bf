/*
 * Derives the knob offset, direction and magnitude together from the pointer's offset to the
 * centre that Begin stored, so the three agree after each update.
 */
#include "Veltor.Game/Input/VirtualThumbstick.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <algorithm>
#include <cmath>

namespace Veltor {

VirtualThumbstick::VirtualThumbstick(int32_t radius, float deadZone)
    : deadZone_(deadZone >= 0.0f ? std::min(deadZone, MaxDeadZone) : 0.0f), radius_(radius > 1 ? radius : 1) {}

void VirtualThumbstick::Begin(Int2Pair position) {
    centre_ = position;
    active_ = true;
    Update(position);
}

void VirtualThumbstick::Move(Int2Pair position) {
    if (active_) Update(position);
}

void VirtualThumbstick::Update(Int2Pair position) {
    const Int2Pair v = position - centre_;
    const double x = v.X;
    const double y = v.Y;
    const auto d = static_cast<float>(std::sqrt(x * x + y * y));
    // At the centre there is no direction, and dividing by the distance would give NaN.
    if (!(d > 0.0f)) {
        knobOffset_ = Int2Pair::Zero;
        direction_ = Float2Vector::Zero;
        magnitude_ = 0.0f;
        return;
    }
    const auto r = static_cast<float>(radius_);
    const float clamped = std::min(d, r);
    direction_ = {static_cast<float>(v.X) / d, static_cast<float>(v.Y) / d};
    // Halves round to even.
    knobOffset_ = {RoundToInteger<int32_t>(static_cast<double>(direction_.X * clamped)),
                   RoundToInteger<int32_t>(static_cast<double>(direction_.Y * clamped))};
    const float m = clamped / r;
    // Rescales what lies beyond the dead zone to 0..1, so output starts from zero at its edge:
    // radius 50, distance 30 and dead zone 0.2 give (0.6 - 0.2) / 0.8 = 0.5. MaxDeadZone keeps the
    // divisor above zero.
    magnitude_ = m <= deadZone_ ? 0.0f : (m - deadZone_) / (1.0f - deadZone_);
}

void VirtualThumbstick::Reset() {
    active_ = false;
    knobOffset_ = Int2Pair::Zero;
    direction_ = Float2Vector::Zero;
    magnitude_ = 0.0f;
}

void VirtualThumbstick::SetRadius(int32_t radius) {
    const int32_t r = radius > 1 ? radius : 1;
    if (r == radius_) return;
    Reset();
    radius_ = r;
}

} // namespace Veltor
