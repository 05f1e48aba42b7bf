/*
 * The tests pin the exact 32-bit hash of a range of types, so a changed formula shows up as a
 * wrong number. Small integers, booleans and enums hash to their own value, 64-bit ones are
 * folded, and pointers and optionals hash what they hold, or give 0 when empty. The closing
 * assertions run at compile time and check that some types report themselves as having no hash.
 */
#include "Veltor.Game/Support/SyncValueHash.h"

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace {

enum class Colour : uint8_t { Red = 3 };

TEST(SyncValueHashTest, FixedValuesByType) {
    EXPECT_EQ(SyncValueHash<bool>::Of(true), 1);
    EXPECT_EQ(SyncValueHash<bool>::Of(false), 0);
    EXPECT_EQ(SyncValueHash<int8_t>::Of(-2), -2);
    EXPECT_EQ(SyncValueHash<uint16_t>::Of(0xFFFF), 0xFFFF);
    // The bits are kept and read as signed, so a value with the top bit set gives a negative hash.
    EXPECT_EQ(SyncValueHash<uint32_t>::Of(0x80000001u), static_cast<int32_t>(0x80000001u));
    // The two 32-bit halves are XORed: 5 ^ 3 = 6. For -1 both halves are the same and cancel to 0.
    EXPECT_EQ(SyncValueHash<int64_t>::Of(0x0000000500000003LL), 6);
    EXPECT_EQ(SyncValueHash<int64_t>::Of(-1), 0);
    EXPECT_EQ(SyncValueHash<Colour>::Of(Colour::Red), 3);
    // Floating-point values hash by bit pattern. The double 1.0 is 0x3FF0000000000000, whose low
    // half is zero, so folding leaves the high half.
    EXPECT_EQ(SyncValueHash<float>::Of(1.0f), 0x3F800000);
    EXPECT_EQ(SyncValueHash<double>::Of(1.0), 0x3FF00000);
    // 32-bit FNV-1a: the same on every platform and in every process.
    EXPECT_EQ(SyncValueHash<std::string>::Of(""), static_cast<int32_t>(2166136261u));
    EXPECT_EQ(SyncValueHash<std::string>::Of("a"), static_cast<int32_t>(0xE40C292Cu));
    EXPECT_EQ(SyncValueHash<Int3Position>::Of({1, 2, 4}), 7);
    // ((X * 5) ^ (Y * 3)) / 4, truncating toward zero.
    EXPECT_EQ(SyncValueHash<Int2Pair>::Of({2, 3}), 0);   // (10 ^ 9) / 4 = 3 / 4
    EXPECT_EQ(SyncValueHash<Int2Pair>::Of({8, 1}), 10);  // (40 ^ 3) / 4 = 43 / 4
    // A right shift by two would round down to -10; the division gives -9.
    EXPECT_EQ(SyncValueHash<Int2Pair>::Of({-8, 1}), -9); // (-40 ^ 3) / 4 = -37 / 4
    EXPECT_EQ(SyncValueHash<Int2Pair>::Of({0x40000000, 0}), 0x10000000); // 5 * 2^30 wraps to 2^30

    auto cell = std::make_shared<PackedCell>(PackedCell(1, 2, 3));
    EXPECT_EQ(SyncValueHash<std::shared_ptr<PackedCell>>::Of(cell), cell->Hash());
    EXPECT_EQ(SyncValueHash<std::shared_ptr<PackedCell>>::Of(nullptr), 0);
    EXPECT_EQ(SyncValueHash<std::optional<int32_t>>::Of(std::nullopt), 0);
    EXPECT_EQ(SyncValueHash<std::optional<int32_t>>::Of(9), 9);

    static_assert(!SyncValueHash<std::vector<int32_t>>::Supported);
    static_assert(!SyncValueHash<void*>::Supported);
}

} // namespace
} // namespace Veltor
