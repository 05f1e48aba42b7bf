/*
 * Steps, compares and snaps facings in integer arithmetic that wraps at a full turn; nothing is
 * kept between calls. The turning functions weigh the two wrapped differences between facings
 * against each other. The snapping functions share one step size and one half-step shift, and the
 * residual snap starts from the deviation that the offset function returns.
 */
#include "Veltor.Mods.Common/Geometry/FacingMath.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

namespace {

// 1024 / count with the failures of the quantising helpers: a count of 0 or
// one too large to leave a step both divide by zero in the end.
int32_t FacingStep(int32_t count) {
    if (count == 0) throw DivideByZeroError();
    int32_t step = 1024 / count;
    if (step == 0) throw DivideByZeroError();
    return step;
}

} // namespace

TurnAngle TurnFacingTowards(TurnAngle facing, TurnAngle desired, int32_t step) {
    // Both differences wrap into 0..1023, so for unequal facings they add up to 1024 and the
    // smaller one is the shorter way. From 1000 to 20 with step 8, back is 980 and ahead 44, so
    // the result is 1008.
    int32_t back = (facing - desired).Angle();
    if (back < step) return desired;
    int32_t ahead = (desired - facing).Angle();
    if (ahead < step) return desired;
    if (ahead < back) return TurnAngle(facing.Angle() + step);
    return TurnAngle(facing.Angle() - step);
}

uint8_t TurnByteFacingTowards(int32_t facing, int32_t desired, int32_t step) {
    int32_t back = (facing - desired) & 255;
    if (back < step) return static_cast<uint8_t>(desired & 255);
    int32_t ahead = (desired - facing) & 255;
    if (ahead < step) return static_cast<uint8_t>(desired & 255);
    if (ahead >= back) return static_cast<uint8_t>((facing - step) & 255);
    return static_cast<uint8_t>((facing + step) & 255);
}

int32_t TurnDirectionTowards(TurnAngle facing, TurnAngle desired) { return (facing - desired).Angle() < 512 ? -1 : 1; }

bool FacingWithinTolerance(TurnAngle facing, TurnAngle other, int32_t tolerance) {
    if (tolerance == 0 && facing == other) return true;
    // A small deviation downwards reads near 1024, hence the second test: from 10 to 6 diff is
    // 1020, which passes for tolerance 5 because 1020 >= 1019.
    int32_t diff = (other - facing).Angle();
    return diff <= tolerance || diff >= 1024 - tolerance;
}

int32_t QuantizeFacing(int32_t facing, int32_t count) {
    int32_t step = FacingStep(count);
    // The half step centres each slot on its angle. With count 8 the step is 128, and facing 1000
    // gives (1064 & 1023) / 128 = 0. With count 6 the step is 170, and facing 938 gives 1023 / 170
    // = 6.
    return ((facing + step / 2) & 1023) / step;
}

TurnAngle QuantizeFacingAngle(int32_t facing, int32_t count) {
    int32_t step = FacingStep(count);
    return TurnAngle((((facing + step / 2) & 1023) / step) * step);
}

TurnAngle FacingQuantizationOffset(int32_t facing, int32_t count) {
    int32_t step = FacingStep(count);
    return TurnAngle(((facing + step / 2) & 1023) % step - step / 2);
}

TurnAngle QuantizeResidualFacing(int32_t facing, int32_t count, int32_t residualCount) {
    if (residualCount == 0) throw DivideByZeroError();
    int32_t r = FacingQuantizationOffset(facing, count).Angle();
    int32_t residualStep = 1024 / residualCount;
    if (residualStep == 0) throw DivideByZeroError();
    // Facing 1000 with count 8 deviates by -24, read as 1000; a residual count of 32 then gives
    // 1000 / 32 * 32 = 992.
    return TurnAngle((r / residualStep) * residualStep);
}

uint8_t NormalizeByteFacing(int32_t value) {
    if (value >= 0) return static_cast<uint8_t>(value & 255);
    // -value wraps for the smallest int32, whose low byte is 0 either way.
    int32_t low = (-value) & 255;
    return low == 0 ? uint8_t{0} : static_cast<uint8_t>(256 - low);
}

} // namespace Veltor::Common
