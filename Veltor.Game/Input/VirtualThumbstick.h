#pragma once

// An on-screen stick: a touch sets its centre, and the pointer's offset
// from the centre gives a knob offset at most Radius long, a unit direction
// and a magnitude of 0 to 1 measured past the dead zone. Driven from one
// input thread; no lock.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>

namespace Veltor {

class VirtualThumbstick {
public:
    static constexpr float MaxDeadZone = 0.99f;

    // A radius of 1 or less becomes 1; a dead zone below 0 (or NaN) becomes
    // 0, one above MaxDeadZone becomes MaxDeadZone.
    VirtualThumbstick(int32_t radius, float deadZone);

    // Centres the stick on the position and activates it.
    void Begin(Int2Pair position);
    // Follows the pointer only while active.
    void Move(Int2Pair position);
    // Recomputes knob, direction and magnitude for a pointer position,
    // active or not.
    void Update(Int2Pair position);
    // Releases the stick: inactive, everything zero.
    void Reset();
    // A radius of 1 or less becomes 1; a different radius releases the
    // stick, the same one keeps it as it is.
    void SetRadius(int32_t radius);

    float DeadZone() const { return deadZone_; }
    Int2Pair Centre() const { return centre_; }
    int32_t Radius() const { return radius_; }
    // Stores the value as it is given.
    void SetRadiusValue(int32_t radius) { radius_ = radius; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    Int2Pair KnobOffset() const { return knobOffset_; }
    void SetKnobOffset(Int2Pair offset) { knobOffset_ = offset; }
    Float2Vector Direction() const { return direction_; }
    void SetDirection(float x, float y) { direction_ = {x, y}; }
    float Magnitude() const { return magnitude_; }
    void SetMagnitude(float magnitude) { magnitude_ = magnitude; }

private:
    float deadZone_ = 0.0f;
    Int2Pair centre_;
    int32_t radius_ = 1;
    bool active_ = false;
    Int2Pair knobOffset_;
    Float2Vector direction_;
    float magnitude_ = 0.0f;
};

} // namespace Veltor
