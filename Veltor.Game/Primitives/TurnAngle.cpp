#include "Veltor.Game/Primitives/TurnAngle.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <limits>
#include <numbers>
#include <ostream>

namespace Veltor {

namespace {

void CheckCosineRange(int32_t v) {
    if (v < -1024 || v > 1024)
        throw ArgumentError(fmt::format("The value must lie in -1024..1024 (a cosine or sine times 1024): {}", v));
}

} // namespace

float TurnAngle::ToRadians() const noexcept {
    return static_cast<float>(static_cast<double>(angle_) * std::numbers::pi / 512.0);
}

float TurnAngle::ToRendererDegrees() const noexcept { return static_cast<float>(angle_) * 0.3515625f; }

TurnAngle TurnAngle::Lerp(TurnAngle a, TurnAngle b, int32_t mul, int32_t div) {
    int32_t from = a.angle_;
    int32_t to = b.angle_;
    if (from - to > 512) from -= 1024;
    if (to - from > 512) to -= 1024;
    return TurnAngle(from + Divide((to - from) * mul, div));
}

int32_t TurnAngle::ClosestCosineIndex(int32_t v) noexcept {
    int32_t lo = 0;
    int32_t hi = 256;
    while (lo != hi - 1) {
        int32_t mid = (lo + hi) / 2;
        int32_t entry = CosineTable[static_cast<std::size_t>(mid)];
        if (entry == v) return mid;
        if (entry < v)
            hi = mid;
        else
            lo = mid;
    }
    int32_t above = CosineTable[static_cast<std::size_t>(lo)] - v;
    int32_t below = v - CosineTable[static_cast<std::size_t>(hi)];
    return above > below ? hi : lo;
}

TurnAngle TurnAngle::ArcCos(int32_t v) {
    CheckCosineRange(v);
    int32_t i = ClosestCosineIndex(v < 0 ? -v : v);
    return TurnAngle(v >= 0 ? i : 512 - i);
}

TurnAngle TurnAngle::ArcSin(int32_t v) {
    CheckCosineRange(v);
    int32_t i = ClosestCosineIndex(v < 0 ? -v : v);
    return TurnAngle(v >= 0 ? 256 - i : 768 + i);
}

TurnAngle TurnAngle::ArcTan(int32_t y, int32_t x, int32_t stride) {
    if (stride < 1) throw ArgumentOutOfRangeError("stride", fmt::format("The stride must be at least 1: {}", stride));
    if (y == 0) return TurnAngle(x < 0 ? 512 : 0);
    if (x == 0) return TurnAngle(y > 0 ? 256 : 768);
    int32_t ay = CheckedAbs(y);
    int32_t ax = CheckedAbs(x);

    // The scaled rise is shifted in 32 bits before widening, so it wraps for
    // |y| >= 2^21 and very long offsets get a wrong angle. Peers compute the
    // same wrapped value and replays depend on it: do not widen first.
    int64_t t = ShiftLeft(ay, 10);

    // The closest tangent entry wins, the earlier one on a tie. The table
    // strictly increases and ax > 0, so the error falls and then rises along
    // the scan: once it stops falling no later entry can beat the best, and
    // stopping there gives the same index as scanning to the end.
    int32_t best = 0;
    int64_t bestError = std::numeric_limits<int64_t>::max();
    for (int32_t i = 0; i < 256; i += stride) {
        int64_t difference = t - static_cast<int64_t>(TangentTable[static_cast<std::size_t>(i)]) * ax;
        int64_t error = difference < 0 ? -difference : difference;
        if (error >= bestError) break;
        bestError = error;
        best = i;
    }

    if (x > 0) return TurnAngle(y > 0 ? best : 1024 - best);
    return TurnAngle(y > 0 ? 512 - best : 512 + best);
}

std::string TurnAngle::ToString() const { return fmt::format("{}", angle_); }

std::ostream& operator<<(std::ostream& out, const TurnAngle& angle) { return out << angle.ToString(); }

} // namespace Veltor
