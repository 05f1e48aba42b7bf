#pragma once

// An orientation of the simulated world: roll, pitch and yaw as TurnAngle
// values, kept together with the same rotation as an integer quaternion whose
// unit length is 1024. Every constructor fills both forms (the quaternion from
// the angles or the angles from the quaternion), and all of it is integer
// work with fixed widths and rounding so that every participant turns things
// the same way. Equality looks at the angles only: an odd angle loses its
// lowest bit in the quaternion, yet still counts as a different rotation.

#include "Veltor.Game/Primitives/Int4x4.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

struct Int3Offset;

class IntRotation {
public:
    // Zero: no angle and the unit quaternion (0, 0, 0, 1024), so that a
    // default-made rotation turns nothing rather than scaling to nothing.
    constexpr IntRotation() noexcept : w_(1024) {}
    // The quaternion of the angles: products of half-angle sines and
    // cosines, each of three factors in 64 bits, divided by 1024 * 1024 with
    // truncation toward zero.
    constexpr IntRotation(TurnAngle roll, TurnAngle pitch, TurnAngle yaw) noexcept
        : roll_(roll), pitch_(pitch), yaw_(yaw) {
        int64_t sr = HalfTurn(roll).Sin(), cr = HalfTurn(roll).Cos();
        int64_t sp = HalfTurn(pitch).Sin(), cp = HalfTurn(pitch).Cos();
        int64_t sy = HalfTurn(yaw).Sin(), cy = HalfTurn(yaw).Cos();
        x_ = static_cast<int32_t>((cp * sr * cy - sp * cr * sy) / 1048576);
        y_ = static_cast<int32_t>((cp * sr * sy + sp * cr * cy) / 1048576);
        z_ = static_cast<int32_t>((cp * cr * sy - sp * sr * cy) / 1048576);
        w_ = static_cast<int32_t>((sp * sr * sy + cp * cr * cy) / 1048576);
    }
    // The rotation by angle about axis, an offset of length 1024. The
    // angles follow from the quaternion.
    IntRotation(const Int3Offset& axis, TurnAngle angle);
    // That quaternion (unit length 1024), and the angles computed from it in
    // 32-bit wrapping arithmetic. OverflowError when one of the arc-tangent
    // arguments wraps to the smallest int32, possible only for quaternions
    // far from unit length.
    IntRotation(int32_t x, int32_t y, int32_t z, int32_t w);

    static const IntRotation Zero;

    static constexpr IntRotation FromYaw(TurnAngle yaw) noexcept { return {TurnAngle::Zero, TurnAngle::Zero, yaw}; }
    // Facings count 256 to a turn: 64 is a quarter turn (yaw 256).
    static constexpr IntRotation FromFacing(int32_t facing) noexcept { return FromYaw(TurnAngle::FromFacing(facing)); }

    constexpr IntRotation WithRoll(TurnAngle roll) const noexcept { return {roll, pitch_, yaw_}; }
    constexpr IntRotation WithPitch(TurnAngle pitch) const noexcept { return {roll_, pitch, yaw_}; }
    constexpr IntRotation WithYaw(TurnAngle yaw) const noexcept { return {roll_, pitch_, yaw}; }

    constexpr TurnAngle Roll() const noexcept { return roll_; }
    constexpr TurnAngle Pitch() const noexcept { return pitch_; }
    constexpr TurnAngle Yaw() const noexcept { return yaw_; }
    constexpr int32_t X() const noexcept { return x_; }
    constexpr int32_t Y() const noexcept { return y_; }
    constexpr int32_t Z() const noexcept { return z_; }
    constexpr int32_t W() const noexcept { return w_; }

    // Angle by angle, each sum or difference normalised; the quaternion is
    // computed afresh from the new angles.
    friend constexpr IntRotation operator+(IntRotation a, IntRotation b) noexcept {
        return {a.roll_ + b.roll_, a.pitch_ + b.pitch_, a.yaw_ + b.yaw_};
    }
    friend constexpr IntRotation operator-(IntRotation a, IntRotation b) noexcept {
        return {a.roll_ - b.roll_, a.pitch_ - b.pitch_, a.yaw_ - b.yaw_};
    }
    // The conjugate quaternion and the negated angles, both copied without
    // recomputation (so the two forms stay exactly as they were).
    constexpr IntRotation Negate() const noexcept { return IntRotation(-roll_, -pitch_, -yaw_, -x_, -y_, -z_, w_); }
    friend constexpr IntRotation operator-(IntRotation r) noexcept { return r.Negate(); }

    // This rotation composed with other (Hamilton product, divided by 1024).
    // Zero on either side returns the other operand as it is.
    IntRotation Rotate(const IntRotation& other) const;

    // From a to b at mul / div along the great arc. a itself when the two
    // quaternions are (nearly) equal or opposite, whatever mul and div are.
    // DivideByZeroError for div == 0 or a degenerate arc; OverflowError when
    // div == -1 and a scaled arc is the smallest int32; ArgumentError when
    // the quaternions are so far from unit length that their dot product
    // wraps out of the cosine range.
    static IntRotation SLerp(const IntRotation& a, const IntRotation& b, int32_t mul, int32_t div);

    // The rotation matrix scaled by the squared quaternion length, which m15
    // holds (1048576 for a unit quaternion); 32-bit wrapping arithmetic.
    Int4x4 AsMatrix() const noexcept;
    void AsMatrix(Int4x4& matrix) const noexcept;

    // The angles only; the quaternion is not compared.
    friend constexpr bool operator==(const IntRotation& a, const IntRotation& b) noexcept {
        return a.roll_ == b.roll_ && a.pitch_ == b.pitch_ && a.yaw_ == b.yaw_;
    }
    constexpr int32_t Hash() const noexcept { return roll_.Angle() ^ pitch_.Angle() ^ yaw_.Angle(); }

    // "Roll,Pitch,Yaw": the commas are what the field loader splits on.
    std::string ToString() const;

private:
    constexpr IntRotation(TurnAngle roll, TurnAngle pitch, TurnAngle yaw, int32_t x, int32_t y, int32_t z,
                          int32_t w) noexcept
        : roll_(roll), pitch_(pitch), yaw_(yaw), x_(x), y_(y), z_(z), w_(w) {}

    // The negated half of an angle, -a / 2 truncated toward zero and then
    // normalised: 1 gives 0, 2 and 3 give 1023.
    static constexpr TurnAngle HalfTurn(TurnAngle a) noexcept { return TurnAngle(-a.Angle() / 2); }

    TurnAngle roll_;
    TurnAngle pitch_;
    TurnAngle yaw_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t z_ = 0;
    int32_t w_ = 0;
};

inline constexpr IntRotation IntRotation::Zero{TurnAngle::Zero, TurnAngle::Zero, TurnAngle::Zero};

std::ostream& operator<<(std::ostream& out, const IntRotation& rotation);

} // namespace Veltor

template <>
struct std::hash<Veltor::IntRotation> : Veltor::MemberHash<Veltor::IntRotation> {};
