#include "Veltor.Mods.Common/Movement/PathFinding/OpenList.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace OpenListTests {

// Each entry's cell is a serial number, so that a lost or doubled entry shows.
PackedCell Serial(int32_t n) { return PackedCell(n % 2048, n / 2048); }
int32_t SerialOf(PackedCell cell) { return cell.Y() * 2048 + cell.X(); }

struct Spread {
    std::string name;
    // A priority for the n-th add, given the smallest priority still queued
    // (or 0 when none is).
    std::function<int32_t(MtRandom&, int32_t smallest)> next;
};

// Against a plain multiset: every removal answers a smallest priority, and
// every entry comes out once, whether the priorities stay close together as
// a search's do, spread over all of 32 bits, or fall below the queued ones.
TEST(OpenList, AlwaysAnswersASmallestPriorityAndLosesNothing) {
    const std::vector<Spread> spreads = {
        {"a search's front", [](MtRandom& r, int32_t s) { return s + r.Next(60); }},
        {"far above the window", [](MtRandom& r, int32_t s) { return s + r.Next(20000); }},
        {"below the queued ones", [](MtRandom& r, int32_t s) { return s - 600 + r.Next(700); }},
        {"far below", [](MtRandom& r, int32_t s) { return s - r.Next(50000); }},
        {"all of 32 bits",
         [](MtRandom& r, int32_t) {
             const int32_t pick = r.Next(6);
             if (pick == 0) return INT32_MIN;
             if (pick == 1) return INT32_MAX;
             return static_cast<int32_t>(static_cast<uint32_t>(r.Next(65536)) << 16 | static_cast<uint32_t>(r.Next(4)));
         }},
        {"one priority", [](MtRandom&, int32_t) { return 7; }},
        // Gaps of exactly the window's width (1024) and half of it.
        {"steps of half the window", [](MtRandom& r, int32_t s) { return s + 512 * (r.Next(5) - 2); }},
    };
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.name);
        MtRandom random(17);
        OpenList list;
        std::multimap<int32_t, int32_t> model;
        std::set<int32_t> seen;
        int32_t serial = 0;
        for (int32_t round = 0; round < 4000; ++round) {
            const int32_t adds = random.Next(4);
            for (int32_t i = 0; i < adds; ++i) {
                const int32_t smallest = model.empty() ? 0 : model.begin()->first;
                const int32_t p = spread.next(random, smallest);
                list.Add({Serial(serial), p});
                model.emplace(p, serial++);
            }
            const int32_t pops = model.empty() ? 0 : 1 + random.Next(2);
            for (int32_t i = 0; i < pops && !model.empty(); ++i) {
                ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
                const OpenList::Entry peeked = list.Peek();
                const OpenList::Entry popped = list.Pop();
                ASSERT_EQ(peeked.Cell, popped.Cell);
                ASSERT_EQ(popped.Priority, model.begin()->first) << round;
                const int32_t n = SerialOf(popped.Cell);
                ASSERT_TRUE(seen.insert(n).second) << "twice: " << n;
                bool found = false;
                for (auto [it, end] = model.equal_range(popped.Priority); it != end; ++it)
                    if (it->second == n) {
                        model.erase(it);
                        found = true;
                        break;
                    }
                ASSERT_TRUE(found) << "not added at that priority: " << n;
            }
        }
        while (!model.empty()) {
            ASSERT_EQ(list.Pop().Priority, model.begin()->first);
            model.erase(model.begin());
        }
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.Count(), 0);
    }
}

// Equal priorities come out in the list's own order, the same on every
// build: the last added first, and one in the window before one that was
// queued outside it.
TEST(OpenList, EqualPrioritiesComeOutLastAddedFirstAndTheWindowsBeforeTheOthers) {
    OpenList list;
    for (int32_t n = 1; n <= 3; ++n) list.Add({Serial(n), 5});
    list.Add({Serial(4), 6});
    std::vector<int32_t> order;
    while (!list.IsEmpty()) order.push_back(SerialOf(list.Pop().Cell));
    EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1, 4}));

    // 5000 lies beyond the window that starts at 0; once the list has
    // emptied, the window starts again at the next add.
    list.Add({Serial(10), 0});
    list.Add({Serial(11), 5000});
    EXPECT_EQ(SerialOf(list.Pop().Cell), 10);
    list.Add({Serial(12), 5000});
    EXPECT_EQ(SerialOf(list.Pop().Cell), 12);
    EXPECT_EQ(SerialOf(list.Pop().Cell), 11);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(OpenList, AnEmptyListRefusesPeekAndPopAndStaysUsable) {
    OpenList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_THROW(list.Peek(), InvalidOperationError);
    EXPECT_THROW(list.Pop(), InvalidOperationError);
    list.Add({Serial(1), -3});
    EXPECT_EQ(list.Pop().Priority, -3);
    EXPECT_THROW(list.Pop(), InvalidOperationError);
    list.Add({Serial(2), 9});
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(SerialOf(list.Peek().Cell), 2);
}

} // namespace OpenListTests
} // namespace Veltor::Common
