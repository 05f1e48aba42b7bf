/*
 * Tests a binary min-heap that also reports its next free position as a level and an index within
 * it. The tests check sorted output, growth, empty-heap errors, move-only elements and use through
 * the queue interface. Equal keys get special care, since they leave in an order that is neither
 * sorted by insertion nor arbitrary: it follows from how ties are settled while sifting. One test
 * therefore runs the heap beside a plain reference heap and compares the elements popped, not only
 * their keys.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/LevelHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
namespace LevelHeapTests {

TEST(LevelHeap, PopsInOrderAndRefusesToPopWhenEmpty) {
    LevelHeap<int> heap;
    for (int v : {5, 3, 8, 1}) heap.Add(v);
    EXPECT_EQ(heap.Peek(), 1);
    std::vector<int> popped;
    for (int i = 0; i < 4; ++i) popped.push_back(heap.Pop());
    EXPECT_EQ(popped, (std::vector<int>{1, 3, 5, 8}));
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_THROW(heap.Pop(), InvalidOperationError);
    EXPECT_THROW(heap.Peek(), InvalidOperationError);
    EXPECT_EQ(heap.Level(), 0);
    EXPECT_EQ(heap.Index(), 0);
}

TEST(LevelHeap, TracksTheNextFreePositionByLevel) {
    struct Expected {
        int adds, level, index, capacity;
    };
    // Level and index name the slot after the last item: slot = 2^level - 1 + index. With 6 items
    // the next slot is 6 = 3 + 3, so level 2, index 3. Capacity grows as soon as a level is
    // filled: the seventh item takes slot 6, the next position moves to level 3, and the room goes
    // from 8 to 16.
    const Expected table[] = {{0, 0, 0, 1}, {1, 1, 0, 4},  {2, 1, 1, 4}, {3, 2, 0, 8},
                              {6, 2, 3, 8}, {7, 3, 0, 16}, {8, 3, 1, 16}};
    for (const Expected& e : table) {
        LevelHeap<int> heap;
        // Adds in falling order, so each new item is the smallest and rises to the root.
        for (int i = 0; i < e.adds; ++i) heap.Add(e.adds - i);
        EXPECT_EQ(heap.Level(), e.level) << e.adds;
        EXPECT_EQ(heap.Index(), e.index) << e.adds;
        EXPECT_EQ(heap.Capacity(), e.capacity) << e.adds;
        EXPECT_EQ(heap.Count(), e.adds);
        if (e.adds > 0) {
            EXPECT_EQ(heap.LastSlot(), e.adds - 1);
        }
    }
    // Popping steps back over the level boundary and keeps the room.
    LevelHeap<int> heap;
    for (int i = 0; i < 7; ++i) heap.Add(i);
    heap.Pop();
    EXPECT_EQ(heap.Level(), 2);
    EXPECT_EQ(heap.Index(), 3);
    EXPECT_EQ(heap.Capacity(), 16);

    // Level 3 starts at slot 7, so index 2 is slot 9. In the next line, level 3 index 5 is slot
    // 12, whose parent is (12 - 1) / 2 = 5, which is level 2 index 2.
    static_assert(LevelHeap<int>::SlotIndex(0, 0) == 0 && LevelHeap<int>::SlotIndex(3, 2) == 9);
    static_assert(LevelHeap<int>::ParentSlot(3, 5) == LevelHeap<int>::SlotIndex(2, 2));
}

TEST(LevelHeap, MatchesASortOnManyInputs) {
    uint32_t state = 12345;
    // The sizes around 16 lie on both sides of a full heap of four levels, which has 15 items.
    for (int size : {1, 2, 3, 15, 16, 17, 100, 1000}) {
        LevelHeap<int> heap;
        std::vector<int> values;
        for (int i = 0; i < size; ++i) {
            // A fixed seed and unsigned arithmetic, which wraps, give the same inputs on every
            // run.
            state = state * 1664525u + 1013904223u;
            values.push_back(static_cast<int>(state >> 24)); // many repeats
            heap.Add(values.back());
        }
        std::sort(values.begin(), values.end());
        std::vector<int> popped;
        while (!heap.IsEmpty()) popped.push_back(heap.Pop());
        EXPECT_EQ(popped, values) << size;
    }
}

// Pairs ordered by their first value only.
int ByKey(const std::pair<int, char>& a, const std::pair<int, char>& b) { return a.first - b.first; }

TEST(LevelHeap, EqualKeysComeOutInTheHeapsFixedOrder) {
    LevelHeap<std::pair<int, char>, int (*)(const std::pair<int, char>&, const std::pair<int, char>&)> heap(ByKey);
    for (char c : std::string("abcd")) heap.Add({1, c});
    // Rises past b and a, leaving the slots z a c d b. Each pop then moves the last item to the
    // root, where it stays because its key equals those below: b, d, c, a.
    heap.Add({0, 'z'});
    std::string order;
    while (!heap.IsEmpty()) order += heap.Pop().second;
    // Not the insertion order: the heap is not stable, but its order is fixed.
    EXPECT_EQ(order, "zbdca");
}

// The order of equal keys is part of every path search's result: a heap
// written plainly (the sift down comparing both children and the moved
// element at every level) must give the same elements in the same order
// over mixed adds and pops, with few keys and with many.
TEST(LevelHeap, EqualKeysLeaveInTheOrderOfAPlainSiftDown) {
    using Item = std::pair<int, int>;
    struct Plain {
        std::vector<Item> items;
        void Add(Item item) {
            std::size_t slot = items.size();
            items.push_back(item);
            // Strictly greater, so a new item stays below a parent with an equal key.
            while (slot > 0 && items[(slot - 1) / 2].first > item.first) {
                items[slot] = items[(slot - 1) / 2];
                slot = (slot - 1) / 2;
            }
            items[slot] = item;
        }
        Item Pop() {
            const Item result = items.front();
            const Item x = items.back();
            items.pop_back();
            const std::size_t count = items.size();
            // With the last item gone there is no slot 0 to write back to.
            if (count == 0) return result;
            std::size_t slot = 0;
            for (;;) {
                std::size_t child = 2 * slot + 1;
                if (child >= count) break;
                // Takes the right child on a tie. Preferring the left one would still sort
                // correctly but change the order of equal keys.
                if (child + 1 < count && !(items[child].first < items[child + 1].first)) ++child;
                // The moved item also stops above a child with an equal key.
                if (x.first <= items[child].first) break;
                items[slot] = items[child];
                slot = child;
            }
            items[slot] = x;
            return result;
        }
    };
    auto byKey = [](const Item& a, const Item& b) { return a.first < b.first ? -1 : a.first > b.first ? 1 : 0; };
    uint32_t state = 99;
    const auto next = [&state](uint32_t limit) {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, which repeat with short periods in a generator of this kind.
        return (state >> 8) % limit;
    };
    for (const uint32_t keys : {2u, 5u, 40u}) {
        LevelHeap<Item, decltype(byKey)> heap(byKey);
        Plain plain;
        std::vector<int> ours, theirs;
        for (int id = 0; id < 3000; ++id) {
            // Grows on the whole, with runs of pops that reach every depth.
            if (!plain.items.empty() && next(5) < 2) {
                ours.push_back(heap.Pop().second);
                theirs.push_back(plain.Pop().second);
            }
            // The key base rises by one every 50 items, so late items mostly sink deep while a few
            // keys still collide. The unique id shows which of several equal items came out.
            const Item item{static_cast<int>(next(keys)) + id / 50, id};
            heap.Add(item);
            plain.Add(item);
        }
        while (!plain.items.empty()) {
            ours.push_back(heap.Pop().second);
            theirs.push_back(plain.Pop().second);
        }
        EXPECT_EQ(ours, theirs) << keys;
        EXPECT_TRUE(heap.IsEmpty());
    }
}

TEST(LevelHeap, HoldsMoveOnlyElements) {
    // Returns std::strong_ordering, which does not convert to int, so the heap may only compare
    // the result with zero.
    auto byValue = [](const std::unique_ptr<int>& a, const std::unique_ptr<int>& b) { return *a <=> *b; };
    LevelHeap<std::unique_ptr<int>, decltype(byValue)> heap(byValue);
    for (int v : {4, 2, 6, 1}) heap.Add(std::make_unique<int>(v));
    EXPECT_EQ(*heap.Pop(), 1);
    EXPECT_EQ(*heap.Pop(), 2);
    EXPECT_EQ(*heap.Peek(), 4);
}

TEST(LevelHeap, ServesThroughThePriorityQueueInterface) {
    PriorityHeap<int> heap;
    IPriorityQueue<int>& queue = heap;
    EXPECT_TRUE(queue.Empty());
    for (int v : {5, 3, 8, 1}) queue.Add(v);
    EXPECT_EQ(queue.Peek(), 1);
    std::vector<int> popped;
    while (!queue.Empty()) popped.push_back(queue.Pop());
    EXPECT_EQ(popped, (std::vector<int>{1, 3, 5, 8}));
}

} // namespace LevelHeapTests
} // namespace Veltor
