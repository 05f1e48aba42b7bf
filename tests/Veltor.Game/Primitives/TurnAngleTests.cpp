/*
 * Checks an angle type that divides a turn into 1024 units and computes with integers, with sine,
 * cosine and tangent scaled by 1024. Two quarter-turn tables are compared with the rounded library
 * functions, since the inverse searches rest on their entries. Results outside the first quarter
 * follow from mirroring or shifting by 256 or 512 units. The inverse searches are measured against
 * plain scans over the tables, and the edge cases cover values that wrap, overflow or leave the
 * accepted range.
 */
#include "Veltor.Game/Primitives/TurnAngle.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace Veltor {
namespace TurnAngleTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Fixed-point form with 1024 for 1.0; nearbyint follows the current rounding mode, by default to
// nearest with ties to even.
int32_t Scaled(double value) { return static_cast<int32_t>(std::nearbyint(1024.0 * value)); }
double Radians(int32_t angle) { return angle * std::numbers::pi / 512.0; }

TEST(TurnAngle, TablesAreTheRoundedQuarterTurn) {
    const auto& cosine = TurnAngle::CosineTable;
    const auto& tangent = TurnAngle::TangentTable;
    for (int32_t i = 0; i <= 256; ++i) EXPECT_EQ(cosine[i], Scaled(std::cos(Radians(i)))) << i;
    // Stops at 255: entry 256 stands for a quarter turn, where the tangent has no finite value, so
    // below it is checked just for exceeding entry 255.
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(tangent[i], Scaled(std::tan(Radians(i)))) << i;

    EXPECT_EQ(cosine[0], 1024);
    EXPECT_EQ(cosine[256], 0);
    EXPECT_EQ(tangent[0], 0);
    EXPECT_EQ(tangent[128], 1024);
    for (int32_t i = 1; i <= 256; ++i) {
        EXPECT_LE(cosine[i], cosine[i - 1]) << i;
        // ArcTan's early stop relies on a strict increase.
        EXPECT_LT(tangent[i - 1], tangent[i]) << i;
    }
}

TEST(TurnAngle, NormalisesIntoOneTurn) {
    struct Case {
        int32_t in, angle;
    };
    // -1025 is one turn and one unit back, so it gives 1023. The smallest int32 is a multiple of
    // 1024 and gives 0.
    for (Case c : {Case{-1, 1023}, Case{1024, 0}, Case{-1024, 0}, Case{2049, 1}, Case{kMin32, 0}, Case{kMax32, 1023},
                   Case{-1025, 1023}})
        EXPECT_EQ(TurnAngle(c.in).Angle(), c.angle) << c.in;

    EXPECT_EQ(TurnAngle::FromDegrees(90).Angle(), 256);
    EXPECT_EQ(TurnAngle::FromDegrees(360).Angle(), 0);
    EXPECT_EQ(TurnAngle::FromDegrees(-90).Angle(), 768);
    // One degree is 1024 / 360 = 2.84 units, cut toward zero to 2; -1 degree becomes -2 and so
    // 1022, not 1021.
    EXPECT_EQ(TurnAngle::FromDegrees(1).Angle(), 2);
    EXPECT_EQ(TurnAngle::FromDegrees(-1).Angle(), 1022);
    EXPECT_EQ(TurnAngle::FromFacing(64).Angle(), 256);
    EXPECT_EQ(TurnAngle::FromFacing(-1).Angle(), 1020);
    EXPECT_EQ(TurnAngle(1023).Facing(), 255);
    EXPECT_EQ(TurnAngle(1023).AngleSquared(), 1046529);

    EXPECT_EQ(TurnAngle(1000) + TurnAngle(100), TurnAngle(76));
    EXPECT_EQ(TurnAngle(10) - TurnAngle(20), TurnAngle(1014));
    EXPECT_EQ(-TurnAngle(1), TurnAngle(1023));
    EXPECT_EQ(TurnAngle(0).Negate(), TurnAngle::Zero);
    EXPECT_EQ(TurnAngle(300).Hash(), 300);
    EXPECT_EQ(TurnAngle(-1).ToString(), "1023");
}

TEST(TurnAngle, FloatFormsForRendering) {
    EXPECT_EQ(TurnAngle(256).ToRadians(), static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(TurnAngle(512).ToRendererDegrees(), 180.0f);
    EXPECT_EQ(TurnAngle(1).ToRendererDegrees(), 0.3515625f);
}

TEST(TurnAngle, SineCosineAndTangentMatchTheRoundedFunctions) {
    for (int32_t a = 0; a < 1024; ++a) {
        TurnAngle angle(a);
        EXPECT_EQ(angle.Cos(), Scaled(std::cos(Radians(a)))) << a;
        EXPECT_EQ(angle.Sin(), Scaled(std::sin(Radians(a)))) << a;
        EXPECT_EQ(angle.Sin(), TurnAngle(a - 256).Cos()) << a;
        // Skips 256 and 768, where the true tangent is infinite; the last two checks of this test
        // cover them.
        if (a % 512 != 256) {
            EXPECT_EQ(angle.Tan(), Scaled(std::tan(Radians(a)))) << a;
        }
    }
    const int32_t quarters[] = {0, 256, 512, 768};
    const int32_t sines[] = {0, 1024, 0, -1024};
    const int32_t cosines[] = {1024, 0, -1024, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TurnAngle(quarters[i]).Sin(), sines[i]);
        EXPECT_EQ(TurnAngle(quarters[i]).Cos(), cosines[i]);
    }
    EXPECT_EQ(TurnAngle(128).Tan(), TurnAngle(640).Tan());
    EXPECT_EQ(TurnAngle(384).Tan(), -TurnAngle(128).Tan());
    EXPECT_EQ(TurnAngle(256).Tan(), TurnAngle::TangentTable[256]);
    EXPECT_EQ(TurnAngle(768).Tan(), TurnAngle::TangentTable[256]);
}

TEST(TurnAngle, LerpTakesTheShorterArc) {
    // From 1000 to 20 is 44 units through zero; half of that, 22, gives 1022. The reverse goes -22
    // from 20 and wraps to the same angle.
    EXPECT_EQ(TurnAngle::Lerp(TurnAngle(1000), TurnAngle(20), 1, 2), TurnAngle(1022));
    EXPECT_EQ(TurnAngle::Lerp(TurnAngle(20), TurnAngle(1000), 1, 2), TurnAngle(1022));
    EXPECT_EQ(TurnAngle::Lerp(TurnAngle(100), TurnAngle(300), 3, 4), TurnAngle(250));
    // A fraction outside 0 to 1 is not clamped: 100 + 200 * -1 / 2 = 0.
    EXPECT_EQ(TurnAngle::Lerp(TurnAngle(100), TurnAngle(300), -1, 2), TurnAngle(0));
    EXPECT_THROW(TurnAngle::Lerp(TurnAngle(1), TurnAngle(2), 1, 0), DivideByZeroError);
    // (2 - 0) * (2^30) wraps to the smallest int32, which cannot be negated.
    EXPECT_THROW(TurnAngle::Lerp(TurnAngle(0), TurnAngle(2), 1 << 30, -1), OverflowError);
}

TEST(TurnAngle, InverseCosineAndSine) {
    EXPECT_EQ(TurnAngle::ArcCos(0).Angle(), 256);
    EXPECT_EQ(TurnAngle::ArcSin(0).Angle(), 0);
    EXPECT_EQ(TurnAngle::ArcCos(724).Angle(), 128);
    EXPECT_EQ(TurnAngle::ArcCos(-724).Angle(), 384);
    EXPECT_EQ(TurnAngle::ArcSin(724).Angle(), 128);
    // Arc sine is a quarter turn minus arc cosine: 256 - 384 = -128, which wraps to 896.
    EXPECT_EQ(TurnAngle::ArcSin(-724).Angle(), 896);
    EXPECT_EQ(TurnAngle::ArcCos(-1024).Angle(), 508);
    // Entries 0..5 all hold 1024; the search meets index 4 first.
    EXPECT_EQ(TurnAngle::ClosestCosineIndex(1024), 4);
    EXPECT_EQ(TurnAngle::ArcCos(1024).Angle(), 4);
    EXPECT_EQ(TurnAngle::ArcSin(1024).Angle(), 252);
    EXPECT_EQ(TurnAngle::ArcSin(-1024).Angle(), 772);

    // Every value lands on an index whose entry is as close as any other.
    for (int32_t v = 0; v <= 1024; ++v) {
        int32_t i = TurnAngle::ClosestCosineIndex(v);
        int32_t error = std::abs(TurnAngle::CosineTable[i] - v);
        // Compares errors, not indices, because neighbouring entries can hold the same value.
        for (int32_t j = 0; j <= 256; ++j) ASSERT_LE(error, std::abs(TurnAngle::CosineTable[j] - v)) << v << " " << j;
    }

    for (int32_t v : {1025, -1025, kMin32, kMax32}) {
        try {
            v < 0 ? TurnAngle::ArcCos(v) : TurnAngle::ArcSin(v);
            ADD_FAILURE() << v;
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(v)), std::string::npos) << e.what();
        }
    }
}

// Every entry tried, the earliest of equal errors kept.
int32_t FullScanIndex(int32_t ay, int32_t ax, int32_t stride) {
    // Shifting as unsigned makes the wrap defined; the cast back to int32 has to come before
    // widening, or the rise would not wrap as a 32-bit one does.
    int64_t t = static_cast<int32_t>(static_cast<uint32_t>(ay) << 10);
    int32_t best = 0;
    int64_t bestError = std::numeric_limits<int64_t>::max();
    for (int32_t i = 0; i < 256; i += stride) {
        int64_t error = std::llabs(t - static_cast<int64_t>(TurnAngle::TangentTable[i]) * ax);
        if (error < bestError) {
            bestError = error;
            best = i;
        }
    }
    return best;
}

TEST(TurnAngle, ArcTanFindsTheDirection) {
    struct Case {
        int32_t y, x, angle;
    };
    for (Case c : {Case{0, -5, 512}, Case{0, 0, 0}, Case{0, 5, 0}, Case{7, 0, 256}, Case{-7, 0, 768}, Case{1, 1, 128},
                   Case{-1, -1, 640}, Case{1, -1, 384}, Case{-1, 1, 896}, Case{0, kMin32, 512}, Case{kMin32, 0, 768},
                   Case{-1, 100000, 0}, Case{1000, 1, 255}})
        EXPECT_EQ(TurnAngle::ArcTan(c.y, c.x).Angle(), c.angle) << c.y << ", " << c.x;

    // With both offsets nonzero the magnitudes are needed, and that of the smallest int32 does not
    // fit in 32 bits; on an axis the sign alone decides, as in the cases above.
    EXPECT_THROW(TurnAngle::ArcTan(kMin32, 1), OverflowError);
    EXPECT_THROW(TurnAngle::ArcTan(1, kMin32), OverflowError);
    EXPECT_THROW(TurnAngle::ArcTan(1, 1, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(TurnAngle::ArcTan(1, 1, -3), ArgumentOutOfRangeError);

    // The early stop picks what a scan of every entry would pick.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int n = 0; n < 20000; ++n) {
        // The shift of 1 to 31 bits spreads the magnitudes widely; adding 1 leaves out zero, which
        // the axis cases cover.
        int32_t ay = static_cast<int32_t>(next() >> (1 + next() % 31)) + 1;
        int32_t ax = static_cast<int32_t>(next() >> (1 + next() % 31)) + 1;
        int32_t stride = n % 4 == 0 ? 1 + static_cast<int32_t>(next() % 40) : 1;
        ASSERT_EQ(TurnAngle::ArcTan(ay, ax, stride).Angle(), FullScanIndex(ay, ax, stride))
            << ay << ", " << ax << " stride " << stride;
    }
    // Stride 100 visits 0, 100 and 200; entry 100 comes nearest to the rise of 1024.
    EXPECT_EQ(TurnAngle::ArcTan(1, 1, 100).Angle(), 100);
}

TEST(TurnAngle, ArcTanWrapsTheScaledRiseForVeryLongOffsets) {
    // |y| << 10 is a 32-bit shift: 2^21 << 10 wraps to the smallest int32,
    // so the nearest entry is 0, and 2^22 + 1 wraps to 1024, the rise of a
    // 45 degree slope.
    EXPECT_EQ(TurnAngle::ArcTan(1 << 21, 1).Angle(), 0);
    EXPECT_EQ(TurnAngle::ArcTan((1 << 22) + 1, 1).Angle(), 128);
    EXPECT_EQ(TurnAngle::ArcTan(-((1 << 22) + 1), -1).Angle(), 640);
    // (2^21 - 1) << 10 is 2^31 - 1024, the largest rise that does not wrap.
    EXPECT_EQ(TurnAngle::ArcTan((1 << 21) - 1, (1 << 21) - 1).Angle(), 128);
}

} // namespace TurnAngleTests
} // namespace Veltor
