/*
 * Tests a fixed-size ring in which item i lies in slot (start + i) mod capacity. Adding to a full
 * ring overwrites the oldest item and advances the start. Reads accept indexes past the count and
 * wrap, while writes are limited to live items. A walk compares start + count with the value it
 * began with, so it notices most changes but not those that leave the sum the same.
 */
#include "Veltor.Game/Support/Collections/RingBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor {
namespace RingBufferTests {

std::vector<int32_t> Walked(const RingBuffer<int32_t>& buffer) {
    std::vector<int32_t> items;
    for (int32_t item : buffer.Walk()) items.push_back(item);
    return items;
}

RingBuffer<int32_t> Filled(int32_t capacity, std::initializer_list<int32_t> items) {
    RingBuffer<int32_t> buffer(capacity);
    for (int32_t item : items) buffer.Add(item);
    return buffer;
}

TEST(RingBufferTest, AFullBufferOverwritesItsOldestItem) {
    RingBuffer<int32_t> buffer = Filled(3, {1, 2, 3, 4});
    EXPECT_EQ(Walked(buffer), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(buffer.Count(), 3);
    EXPECT_EQ(buffer.Start(), 1);
    EXPECT_EQ(buffer.First(), 2);
    EXPECT_EQ(buffer.Last(), 4);
    EXPECT_EQ(buffer[0], 2);

    // Closes the gap by moving 4 into its place, so the start stays at slot 1 and only the count
    // drops.
    EXPECT_TRUE(buffer.Remove(3));
    EXPECT_EQ(Walked(buffer), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(buffer.Start(), 1);
    EXPECT_FALSE(buffer.Remove(9));
    buffer.Add(5); // into slot (1 + 2) mod 3
    EXPECT_EQ(Walked(buffer), (std::vector<int32_t>{2, 4, 5}));
    EXPECT_EQ(buffer.ToVector(), Walked(buffer));
}

TEST(RingBufferTest, ItemsAreEqualWhenTheComparerSaysSo) {
    // Zero means equal, so any two strings of the same length match: zz finds ab, and qqq removes
    // xyz.
    RingBuffer<std::string> buffer(4, [](const std::string& a, const std::string& b) {
        return static_cast<int32_t>(a.size()) - static_cast<int32_t>(b.size());
    });
    buffer.Add("ab");
    buffer.Add("xyz");
    EXPECT_TRUE(buffer.Contains("zz"));
    EXPECT_FALSE(buffer.Contains("z"));
    EXPECT_TRUE(buffer.Remove("qqq"));
    EXPECT_EQ(buffer.ToVector(), (std::vector<std::string>{"ab"}));
}

TEST(RingBufferTest, IndexingAndCopyingCheckTheirArguments) {
    RingBuffer<int32_t> buffer = Filled(4, {7, 8});
    // Reading from Count on gives whatever the slot holds, never outside it.
    EXPECT_EQ(buffer[2], 0);
    // (0 + 4) mod 4 is slot 0, so the index wraps to the first item.
    EXPECT_EQ(buffer[4], 7);
    // Start + index is taken in 64 bits: it would turn negative in 32.
    RingBuffer<int32_t> wrapped = Filled(3, {1, 2, 3, 4});
    EXPECT_EQ(wrapped[2147483647], 3); // slot (1 + 2147483647) mod 3 = 2
    EXPECT_THROW(buffer[-1], IndexOutOfRangeError);
    buffer.Set(1, 9);
    EXPECT_EQ(buffer.Last(), 9);
    try {
        buffer.Set(2, 1);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_NE(std::string(e.what()).find('2'), std::string::npos);
    }
    // A negative index is an index error for writing as for reading, and
    // leaves every item as it was: (start + -1) mod capacity would name a
    // live slot.
    RingBuffer<int32_t> full = Filled(3, {1, 2, 3, 4});
    EXPECT_THROW(full.Set(-1, 99), IndexOutOfRangeError);
    EXPECT_THROW(full.Set(-2, 99), IndexOutOfRangeError);
    EXPECT_EQ(full.ToVector(), (std::vector<int32_t>{2, 3, 4}));
    // The sign is checked before the division by capacity, so this is an index error and not a
    // division by zero.
    EXPECT_THROW(RingBuffer<int32_t>(0).Set(-1, 1), IndexOutOfRangeError);

    std::vector<int32_t> exact(3, -1);
    buffer.CopyTo(exact, 1);
    EXPECT_EQ(exact, (std::vector<int32_t>{-1, 7, 9}));
    std::vector<int32_t> shorter(2, -1);
    EXPECT_THROW(buffer.CopyTo(shorter, 1), ArgumentError);
    // The room is checked before the first item is copied, so a refused copy writes nothing.
    EXPECT_EQ(shorter, (std::vector<int32_t>{-1, -1}));
    EXPECT_THROW(buffer.CopyTo(exact, -1), ArgumentOutOfRangeError);
}

TEST(RingBufferTest, EmptyAndZeroCapacityBuffers) {
    RingBuffer<int32_t> empty(2);
    EXPECT_THROW(empty.First(), ArgumentError);
    EXPECT_THROW(empty.Last(), ArgumentError);
    EXPECT_TRUE(Walked(empty).empty());

    RingBuffer<int32_t> none(0);
    // The slot is taken modulo the capacity, which is zero. Contains below has no items to visit
    // and never divides.
    EXPECT_THROW(none.Add(1), DivideByZeroError);
    EXPECT_THROW(none[0], DivideByZeroError);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.Contains(1));
    EXPECT_THROW(RingBuffer<int32_t>(-1), ArgumentOutOfRangeError);
}

TEST(RingBufferTest, AWalkFailsAfterAnAddAndEndsQuietlyAfterAClear) {
    RingBuffer<int32_t> buffer = Filled(4, {2, 3, 0});
    {
        auto walk = buffer.Walk();
        ASSERT_TRUE(walk.MoveNext());
        EXPECT_EQ(walk.Current(), 2);
        // Raises start + count from 3 to 4, which the walk detects at its next step.
        buffer.Add(5);
        EXPECT_THROW(walk.MoveNext(), InvalidOperationError);
    }
    {
        auto walk = buffer.Walk();
        ASSERT_TRUE(walk.MoveNext());
        // Leaves start + count at 0, which the walk takes as its end and not as an error.
        buffer.Clear();
        EXPECT_FALSE(walk.MoveNext());
        EXPECT_FALSE(walk.MoveNext()); // a finished walk stays finished
        EXPECT_THROW(walk.Reset(), NotSupportedError);
    }
    EXPECT_EQ(buffer.Start(), 0);
    // Slot 3 held the added 5, so Clear resets the slots as well as the counters.
    EXPECT_EQ(buffer[3], 0);

    // A change that keeps start + count is not noticed: the walk goes on over
    // the new items.
    RingBuffer<int32_t> notFull = Filled(4, {1, 2, 3});
    auto walk = notFull.Walk();
    ASSERT_TRUE(walk.MoveNext());
    // Start + count goes from 3 to 2 and back to 3 with the add. The items are now 2, 3, 9 and the
    // walk continues at index 1, so it returns 3 and never visits 2.
    notFull.Remove(1);
    notFull.Add(9);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 3);
}

TEST(RingBufferTest, AWalkOfAWrappedBufferVisitsTheSlotsInOrder) {
    RingBuffer<int32_t> buffer = Filled(4, {0, 0, 10, 11});
    buffer.Remove(0);
    buffer.Remove(0);
    // Start 0, the items in slots 0 and 1 now; wrap them round.
    buffer.Add(12);
    buffer.Add(13);
    // The ring is full with 10 to 13, so 14 overwrites 10 in slot 0 and the start moves to 1. The
    // walk then takes slots 1, 2, 3, 0.
    buffer.Add(14);
    EXPECT_EQ(buffer.Start(), 1);
    EXPECT_EQ(Walked(buffer), (std::vector<int32_t>{11, 12, 13, 14}));
}

} // namespace RingBufferTests
} // namespace Veltor
