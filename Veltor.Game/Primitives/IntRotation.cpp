/*
 * Builds rotations from an axis or a quaternion, composes and interpolates them, and turns them
 * into matrices and text. Quaternions computed in these functions go through the four-integer
 * constructor, which calls AnglesOf so that the angles follow from the components. The quaternions
 * hold negated half angles, which is why AnglesOf negates what the arc functions return.
 */
#include "Veltor.Game/Primitives/IntRotation.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <array>
#include <ostream>

namespace Veltor {

namespace {

struct Angles {
    TurnAngle roll;
    TurnAngle pitch;
    TurnAngle yaw;
};

// The angles of a quaternion, all in 32-bit wrapping arithmetic as peers
// compute them.
Angles AnglesOf(int32_t x, int32_t y, int32_t z, int32_t w) {
    // The squared length takes the place of 1 in the roll and yaw terms, so the quaternion needs
    // no normalising first.
    int32_t n = w * w + x * x + y * y + z * z;
    TurnAngle roll = -TurnAngle::ArcTan(2 * (w * x + y * z), n - 2 * (x * x + y * y));

    // Near the poles the arc sine's argument leaves its range: there the
    // pitch is a quarter turn in the sign of the unscaled value.
    int32_t sinPitch = w * y - z * x;
    // Twice the product over 1024, folded into one division: a unit quaternion gives at most
    // 524288, thus 1024, the full scale of a sine.
    int32_t s = sinPitch / 512;
    TurnAngle pitch = s >= 1024 || s <= -1024 ? TurnAngle(sinPitch > 0 ? 768 : 256) : -TurnAngle::ArcSin(s);

    TurnAngle yaw = -TurnAngle::ArcTan(2 * (w * z + x * y), n - 2 * (y * y + z * z));
    return {roll, pitch, yaw};
}

} // namespace

IntRotation::IntRotation(const Int3Offset& axis, TurnAngle angle) {
    // HalfTurn negates as well as halves: 512 becomes -256, normalised to 768.
    TurnAngle half = HalfTurn(angle);
    int32_t s = half.Sin();
    // 32-bit products, as peers form them.
    *this = IntRotation((s * axis.X) / 1024, (s * axis.Y) / 1024, (s * axis.Z) / 1024, half.Cos());
}

IntRotation::IntRotation(int32_t x, int32_t y, int32_t z, int32_t w) : x_(x), y_(y), z_(z), w_(w) {
    Angles angles = AnglesOf(x, y, z, w);
    roll_ = angles.roll;
    pitch_ = angles.pitch;
    yaw_ = angles.yaw;
}

IntRotation IntRotation::Rotate(const IntRotation& other) const {
    // Zero is recognised by its angles alone, so an operand with no angles is dropped whatever its
    // quaternion holds.
    if (*this == Zero) return other;
    if (other == Zero) return *this;

    const int64_t ax = x_, ay = y_, az = z_, aw = w_;
    const int64_t bx = other.x_, by = other.y_, bz = other.z_, bw = other.w_;
    // In the usual Hamilton order this is other times this, so swapping the operands changes the
    // result.
    int64_t x = aw * bx + ax * bw + az * by - ay * bz;
    int64_t y = aw * by - az * bx + ax * bz + ay * bw;
    int64_t z = az * bw - ax * by + aw * bz + ay * bx;
    int64_t w = aw * bw - (ax * bx + ay * by + az * bz);
    return {static_cast<int32_t>(x / 1024), static_cast<int32_t>(y / 1024), static_cast<int32_t>(z / 1024),
            static_cast<int32_t>(w / 1024)};
}

IntRotation IntRotation::SLerp(const IntRotation& a, const IntRotation& b, int32_t mul, int32_t div) {
    int32_t d = a.x_ * b.x_ + a.y_ * b.y_ + a.z_ * b.z_ + a.w_ * b.w_;
    int32_t s = d < 0 ? -1 : 1;
    // At full length the arc's sine would be zero, and it is a divisor below.
    if (s * d >= 1048576) return a;

    // The signed dot product: an obtuse pair takes the long way round, with
    // b's contribution flipped by s.
    int32_t theta = TurnAngle::ArcCos(d / 1024).Angle();
    // The weights of the two ends: theta 256 at 1 / 4 takes the sines of 192 and 64.
    int32_t s1 = TurnAngle(Divide(theta * (div - mul), div)).Sin();
    int32_t s2 = TurnAngle(Divide(theta * mul, div)).Sin();
    int64_t sinTheta = TurnAngle(theta).Sin();

    const std::array<int32_t, 4> from{a.x_, a.y_, a.z_, a.w_};
    const std::array<int32_t, 4> to{b.x_, b.y_, b.z_, b.w_};
    std::array<int64_t, 4> q{};
    int64_t lengthSquared = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        int64_t toPart = to[i] * (s2 * s);
        q[i] = Divide(static_cast<int64_t>(from[i]) * s1 + toPart, sinTheta);
        lengthSquared += q[i] * q[i];
    }
    // Integer rounding leaves q off unit length, so it is scaled back to 1024 before the angles
    // are derived.
    int64_t length = IntegerSqrt64(lengthSquared, SqrtRounding::Floor);
    std::array<int32_t, 4> unit{};
    for (std::size_t i = 0; i < q.size(); ++i) unit[i] = static_cast<int32_t>(Divide(q[i] * 1024, length));
    return {unit[0], unit[1], unit[2], unit[3]};
}

Int4x4 IntRotation::AsMatrix() const noexcept {
    Int4x4 matrix;
    AsMatrix(matrix);
    return matrix;
}

void IntRotation::AsMatrix(Int4x4& matrix) const noexcept {
    const int32_t x = x_, y = y_, z = z_, w = w_;
    int32_t n = w * w + x * x + y * y + z * z;
    matrix = Int4x4(n - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0, 2 * (x * y - w * z),
                    n - 2 * (x * x + z * z), 2 * (y * z + w * x), 0, 2 * (x * z + w * y), 2 * (y * z - w * x),
                    n - 2 * (x * x + y * y), 0, 0, 0, 0, n);
}

std::string IntRotation::ToString() const {
    return fmt::format("{},{},{}", roll_.Angle(), pitch_.Angle(), yaw_.Angle());
}

std::ostream& operator<<(std::ostream& out, const IntRotation& rotation) { return out << rotation.ToString(); }

} // namespace Veltor
