/*
 * Checks the behaviour shared by several groups of numeric limits: range checks at construction,
 * default values, equality, hashing, copying and text form. Most limits must be positive, with two
 * exceptions tested separately: one may be zero and one must be exactly 16. Equality and hash both
 * depend on the field values, and the hash starts from a seed that belongs to the type.
 */
#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include "Veltor.Game/Content/Limits/LimitGroup1.h"
#include "Veltor.Game/Content/Limits/LimitGroup3.h"
#include "Veltor.Game/Content/Limits/LimitGroup4.h"
#include "Veltor.Game/Content/Limits/LimitGroup5.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/RecordHash.h"

#include <gtest/gtest.h>

#include <concepts>

namespace Veltor {
namespace LimitRecordTests {

TEST(LimitRecord, ZipReadLimitsAllowZeroOnlyForThePathSegments) {
    EXPECT_EQ(LimitGroup1(1, 0, 1, 1, 1, 1, 1).MaxPathSegments(), 0);
    EXPECT_THROW(LimitGroup1(1, -1, 1, 1, 1, 1, 1), ArgumentOutOfRangeError);
    for (int field = 0; field < 7; ++field) {
        // Field 1 may be zero, which the first line of the test already covers.
        if (field == 1) continue;
        SCOPED_TRACE(field);
        // Puts a zero at the tested position only. For field 3 the arguments become (1, 1, 1, 0,
        // 1, 1, 1), and the error must carry the name at index 3.
        auto at = [&](int i) { return i == field ? 0 : 1; };
        try {
            LimitGroup1(at(0), 1, at(2), at(3), at(4), at(5), at(6));
            FAIL() << "accepted";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), ZipReadLimits::FieldNames[static_cast<std::size_t>(field)]);
        }
    }
}

TEST(LimitRecord, LimitGroup5NeedsExactlySixteenForItsThirdLimit) {
    EXPECT_EQ(LimitGroup5(1, 1, 16, 1, 1).Limit3(), 16);
    // The neighbours 15 and 17 show that 16 is neither a minimum nor a maximum but the one
    // accepted value.
    for (int32_t value : {15, 17, 0}) {
        try {
            LimitGroup5(1, 1, value, 1, 1);
            FAIL() << value << " accepted";
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "limit3");
        }
    }
    EXPECT_THROW(LimitGroup5(0, 1, 16, 1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(LimitGroup3(1, 1, 1, 1, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(LimitGroup4(1, 1, 1, 1, 1, 1, 1, -8), ArgumentOutOfRangeError);
}

TEST(LimitRecord, DefaultsOfTheStoragePolicy) {
    EXPECT_EQ(*LimitGroup1::Default(), LimitGroup1(64, 1, 8, 67108864, 67108864, 100663296, 100));
    EXPECT_EQ(*LimitGroup3::Default(), LimitGroup3(8388608, 131072, 64, 262144, 65536));
    EXPECT_EQ(*LimitGroup4::Default(),
              LimitGroup4(8, 131072, 262144, 16777216, 8388608, 262144, 536870912, 8589934592));
    EXPECT_EQ(*LimitGroup5::Default(), LimitGroup5(4194304, 65536, 16, 402653184, 268435456));
}

TEST(LimitRecord, EqualityAndHashGoFieldByField) {
    // `c` differs from `a` in the last field only, so a comparison that stops early would be
    // caught.
    const LimitGroup3 a(10, 20, 30, 40, 50), b(10, 20, 30, 40, 50), c(10, 20, 30, 40, 51);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, c);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a != c);

    // The hash folds the type's seed and then every field in order.
    int32_t expected = RecordTypeHash<LimitGroup3>();
    for (int32_t field : {10, 20, 30, 40, 50}) expected = RecordHashStep(expected, field);
    EXPECT_EQ(a.Hash(), expected);

    // An int64 field of 8589934592 adds 2 to the fold.
    const LimitGroup4 big(1, 1, 1, 1, 1, 1, 1, 8589934592);
    int32_t bigHash = RecordTypeHash<LimitGroup4>();
    // 8589934592 is 2 * 2^32: its low 32 bits are 0 and its high 32 bits are 2. Cutting the value
    // down to 32 bits would fold in 0 and give a different hash.
    for (int32_t field : {1, 1, 1, 1, 1, 1, 1, 2}) bigHash = RecordHashStep(bigHash, field);
    EXPECT_EQ(big.Hash(), bigHash);

    // Records of different types never compare equal: they do not compare at all.
    static_assert(!std::equality_comparable_with<LimitGroup3, LimitGroup5>);
    EXPECT_NE(RecordTypeHash<LimitGroup3>(), RecordTypeHash<LimitGroup5>());
}

TEST(LimitRecord, CopyKeepsTheFieldsInANewInstance) {
    const auto copy = LimitGroup4::Default()->Copy();
    // The pointers must differ while the values behind them are equal.
    EXPECT_NE(copy.get(), LimitGroup4::Default().get());
    EXPECT_EQ(*copy, *LimitGroup4::Default());
    EXPECT_EQ(LimitGroup5::Default()->ToString(),
              "LimitGroup5 { limit1 = 4194304, limit2 = 65536, limit3 = 16, limit4 = 402653184, limit5 = 268435456 }");
}

} // namespace LimitRecordTests
} // namespace Veltor
