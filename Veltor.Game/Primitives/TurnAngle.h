#pragma once

// The simulation's angle: 1024 units to a full turn, always kept in 0..1023.
// All trigonometry is integer table work (results scaled by 1024), so every
// participant computes the same bits. For ArcTan the direction (1, 0) has the
// angle 0 and (0, 1) the angle 256. The float forms are for rendering only.

#include "Veltor.Game/Primitives/TurnAngleTables.h"
#include "Veltor.Game/Support/Values/MemberHash.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace Veltor {

class TurnAngle {
public:
    static constexpr const std::array<int32_t, 257>& CosineTable = TurnAngleTables::Cosine;
    static constexpr const std::array<int32_t, 257>& TangentTable = TurnAngleTables::Tangent;

    constexpr TurnAngle() noexcept = default;
    // a modulo 1024, in 0..1023: -1 gives 1023, -1024 gives 0.
    explicit constexpr TurnAngle(int32_t a) noexcept : angle_(Normalise(a)) {}

    static const TurnAngle Zero;

    // 256 facings to a turn; the shift is a 32-bit one.
    static constexpr TurnAngle FromFacing(int32_t facing) noexcept {
        return TurnAngle(static_cast<int32_t>(static_cast<uint32_t>(facing) << 2));
    }
    // degrees * 1024 (wrapping in int32) / 360, truncated: 1 gives 2, -1 gives 1022.
    static constexpr TurnAngle FromDegrees(int32_t degrees) noexcept {
        return TurnAngle(static_cast<int32_t>(static_cast<uint32_t>(degrees) * 1024u) / 360);
    }

    constexpr int32_t Angle() const noexcept { return angle_; }
    constexpr int32_t Facing() const noexcept { return angle_ / 4; }
    constexpr int32_t AngleSquared() const noexcept { return angle_ * angle_; }
    float ToRadians() const noexcept;
    float ToRendererDegrees() const noexcept;

    friend constexpr TurnAngle operator+(TurnAngle a, TurnAngle b) noexcept { return TurnAngle(a.angle_ + b.angle_); }
    friend constexpr TurnAngle operator-(TurnAngle a, TurnAngle b) noexcept { return TurnAngle(a.angle_ - b.angle_); }
    friend constexpr TurnAngle operator-(TurnAngle a) noexcept { return a.Negate(); }
    constexpr TurnAngle Negate() const noexcept { return TurnAngle(-angle_); }

    constexpr bool operator==(const TurnAngle&) const noexcept = default;
    constexpr int32_t Hash() const noexcept { return angle_; }

    // Cosine and sine times 1024, -1024..1024: one lookup after reflecting
    // into the first quarter turn.
    constexpr int32_t Cos() const noexcept {
        if (angle_ <= 256) return CosineTable[static_cast<std::size_t>(angle_)];
        if (angle_ <= 512) return -CosineTable[static_cast<std::size_t>(512 - angle_)];
        if (angle_ <= 768) return -CosineTable[static_cast<std::size_t>(angle_ - 512)];
        return CosineTable[static_cast<std::size_t>(1024 - angle_)];
    }
    constexpr int32_t Sin() const noexcept { return TurnAngle(angle_ - 256).Cos(); }
    // Tangent times 1024; repeats every half turn. 256 and 768 give the
    // table's stand-in for an infinite tangent.
    constexpr int32_t Tan() const noexcept {
        int32_t a = angle_ > 512 ? angle_ - 512 : angle_;
        if (a <= 256) return TangentTable[static_cast<std::size_t>(a)];
        return -TangentTable[static_cast<std::size_t>(512 - a)];
    }

    // The angle mul/div of the way from a to b along the shorter arc.
    // DivideByZeroError for div == 0; OverflowError when div == -1 and the
    // scaled arc is the smallest int32.
    static TurnAngle Lerp(TurnAngle a, TurnAngle b, int32_t mul, int32_t div);

    // Inverse cosine and sine of v / 1024 by a binary search of the cosine
    // table. ArgumentError for v outside -1024..1024.
    static TurnAngle ArcSin(int32_t v);
    static TurnAngle ArcCos(int32_t v);
    // The index of the cosine entry closest to v, for 0 <= v <= 1024; a tie
    // goes to the lower index, and an exact match to the first one the
    // search meets.
    static int32_t ClosestCosineIndex(int32_t v) noexcept;

    // The angle of the direction (x, y). With a stride s only every s-th
    // tangent entry is tried, trading precision for speed. OverflowError when
    // y or x is the smallest int32 (and neither is 0); ArgumentOutOfRangeError
    // for a stride below 1.
    static TurnAngle ArcTan(int32_t y, int32_t x) { return ArcTan(y, x, 1); }
    static TurnAngle ArcTan(int32_t y, int32_t x, int32_t stride);

    // The decimal digits of the angle.
    std::string ToString() const;

private:
    static constexpr int32_t Normalise(int32_t a) noexcept {
        int32_t r = a % 1024;
        return r < 0 ? r + 1024 : r;
    }

    int32_t angle_ = 0;
};

inline constexpr TurnAngle TurnAngle::Zero{};

std::ostream& operator<<(std::ostream& out, const TurnAngle& angle);

} // namespace Veltor

template <>
struct std::hash<Veltor::TurnAngle> : Veltor::MemberHash<Veltor::TurnAngle> {};
