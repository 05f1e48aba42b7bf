/*
 * Does the integer arithmetic for modifiers, inaccuracy, random picks and limits.
 * ApplyPercentModifiers is the core: it gathers the percentages into one fraction, in 64 bits if
 * that fits and otherwise in 128, and divides at the end. The saturating form wraps it and turns
 * its overflow into an int32 limit, while ScaleInaccuracy runs it on the inaccuracy and, for the
 * range-relative kind, on the weapon's range.
 */
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/ProjectileLaunchArgs.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// The marker keeps pedantic builds from warning about a type that is not in standard C++.
__extension__ using Int128 = __int128;

// The largest magnitude a 96-bit decimal mantissa holds.
constexpr Int128 DecimalLimit = (Int128{1} << 96) - 1;

Int128 Magnitude(Int128 v) { return v < 0 ? -v : v; }

MtRandom& RequireRandom(MtRandom* random) {
    if (random == nullptr) throw NullReferenceError();
    return *random;
}

} // namespace

// Value 5 with 150 and 150 gives 5 * 22500 / 10000 = 11, whereas truncating after each step would
// give 7 and then 10. An empty list returns the value unchanged.
int32_t ApplyPercentModifiers(int32_t value, std::span<const int32_t> percentages) {
    // A product that stays within 64 bits gives the same quotient at a
    // fraction of the cost of the 128-bit steps below.
    int64_t smallNumerator = value;
    // Nine percentages bring this to 10^18, which still fits; a tenth does not, so ten or more
    // always take the 128-bit path.
    int64_t smallDenominator = 1;
    bool small = true;
    for (int32_t p : percentages)
        if (__builtin_mul_overflow(smallNumerator, int64_t{p}, &smallNumerator) ||
            __builtin_mul_overflow(smallDenominator, int64_t{100}, &smallDenominator)) {
            // The overflowing variable now holds a wrapped number, so the 128-bit path starts
            // again from value instead of carrying on from here.
            small = false;
            break;
        }
    if (small) {
        const int64_t quotient = smallNumerator / smallDenominator;
        if (quotient < std::numeric_limits<int32_t>::min() || quotient > std::numeric_limits<int32_t>::max())
            throw OverflowError();
        return static_cast<int32_t>(quotient);
    }

    // The running product is numerator / denominator with the denominator a
    // power of ten; nothing is rounded between steps.
    Int128 numerator = value;
    Int128 denominator = 1;
    for (int32_t p : percentages) {
        Int128 next;
        // Numerator and denominator shrink by ten together, so the quotient keeps its size and
        // loses only its last decimal place. With a denominator of 1 there is no place left to
        // give up.
        while (__builtin_mul_overflow(numerator, Int128{p}, &next)) {
            // Past 38 digits the decimal keeps no more places either: drop the
            // last fractional digit (truncating) and try again.
            if (denominator == 1) throw OverflowError();
            numerator /= 10;
            denominator /= 10;
        }
        numerator = next;
        Int128 nextDenominator;
        // The denominator can reach 10^38, as an int128 ends near 1.7 * 10^38. Beyond that the
        // division by 100 is taken out of the numerator at once.
        if (__builtin_mul_overflow(denominator, Int128{100}, &nextDenominator)) {
            numerator /= 100;
        } else {
            denominator = nextDenominator;
        }
        // The denominator is at least 1, so a numerator within the limit cannot have a quotient
        // above it; the first test spares most steps the 128-bit division.
        if (Magnitude(numerator) > DecimalLimit && Magnitude(numerator) / denominator > DecimalLimit)
            throw OverflowError();
    }
    Int128 result = numerator / denominator;
    if (result < std::numeric_limits<int32_t>::min() || result > std::numeric_limits<int32_t>::max())
        throw OverflowError();
    return static_cast<int32_t>(result);
}

int32_t SaturatingPercentModifiers(int32_t value, std::span<const int32_t> percentages) {
    try {
        return ApplyPercentModifiers(value, percentages);
    } catch (const OverflowError&) {
        // Each negative percentage flips the sign, so a negative value with one negative
        // percentage is held at the upper limit.
        bool negative = value < 0;
        for (int32_t p : percentages) negative = negative != (p < 0);
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
}

int32_t ScaleInaccuracy(int32_t inaccuracy, InaccuracyKind kind, const ProjectileLaunchArgs& args) {
    int32_t r = ApplyPercentModifiers(inaccuracy, args.InaccuracyModifiers);
    switch (kind) {
    case InaccuracyKind::Absolute: return r;
    case InaccuracyKind::PerCellTravelled: {
        int32_t d = (args.TargetPosition - args.Source).Length();
        // With an inaccuracy of 100 and a distance of 3072 this gives 3072 * 100 / 1024 = 300.
        return Divide<int32_t>(d * r, 1024);
    }
    case InaccuracyKind::RelativeToRange: {
        if (args.Weapon == nullptr) throw NullReferenceError();
        int32_t range = ApplyPercentModifiers(args.Weapon->Range.Length, args.RangeModifiers);
        int32_t d = (args.TargetPosition - args.Source).Length();
        // With an inaccuracy of 512, a distance of 2048 and a modified range of 4096 this gives
        // 256, half the full amount at half the range.
        return Divide<int32_t>(d * r, range);
    }
    }
    throw ArgumentOutOfRangeError(
        "kind", fmt::format("The value {} is not a valid InaccuracyKind.", static_cast<int32_t>(kind)));
}

int32_t PickFromIntRange(MtRandom* random, std::span<const int32_t> values) {
    if (values.empty()) return 0;
    if (values.size() == 1) return values[0];
    return RequireRandom(random).Next(values[0], values[1]);
}

WorldLength PickFromUnitRange(MtRandom* random, std::span<const WorldLength> values) {
    if (values.empty()) return WorldLength{};
    if (values.size() == 1) return values[0];
    return WorldLength(RequireRandom(random).Next(values[0].Length, values[1].Length));
}

Int3Offset PickFromOffsetRange(MtRandom* random, std::span<const Int3Offset> values) {
    if (values.empty()) return Int3Offset{};
    if (values.size() == 1) return values[0];
    // Separate statements fix the order of the draws; as constructor arguments in parentheses they
    // could be evaluated in any order, and participants could then get different offsets.
    MtRandom& r = RequireRandom(random);
    int32_t x = r.Next(values[0].X, values[1].X);
    int32_t y = r.Next(values[0].Y, values[1].Y);
    int32_t z = r.Next(values[0].Z, values[1].Z);
    return Int3Offset(x, y, z);
}

int32_t ClampToLimits(int32_t requested, int32_t countA, int32_t countB, int32_t limitA, int32_t limitB, int32_t limitC,
                      int32_t extraCount) {
    // A negative request becomes the largest int32, so the limits alone decide; with no limit set,
    // that number is returned.
    int32_t r = requested < 0 ? std::numeric_limits<int32_t>::max() : requested;
    if (limitA >= 1) r = std::min(r, limitA - countA);
    if (limitB >= 1) r = std::min(r, limitB - countB);
    // Each limit cuts what the earlier ones left. Limit 10 with count A 3 leaves 7, limit B 5 with
    // count B 4 leaves 1, and limit C 6 with 2 extra leaves 0.
    if (limitC >= 1) r = std::min(r, limitC - countB - extraCount);
    // A count already above its limit makes the remainder negative, which becomes 0 here.
    return std::max(r, 0);
}

} // namespace Veltor::Common
