/*
 * Exercises the free helpers for clamping, maps, sets, random choice, extremes by key, grids, bit
 * packing and repeated stepping. Many cases pin down side effects as well as results: callbacks
 * count their calls, and a second random generator with the same seed predicts each draw.
 * Coroutine generators supply lazy input, which shows that a helper needs neither a size nor an
 * index. Empty input, duplicates and reversed limits are covered because the helpers differ in how
 * they treat them.
 */
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Support/Collections/CollectionHelpers.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltor {
namespace CollectionHelpersTests {

// The items are taken by value so that they live in the coroutine's frame. The body runs lazily,
// and a reference to a temporary could dangle by the time it is read.
template <class T>
Generator<T> Yield(std::vector<T> items) {
    for (const T& item : items) co_yield item;
}

// Never ends, so only a consumer that stops by itself returns. The count goes up before each value
// is handed out and therefore equals the number of values asked for.
Generator<bool> Forever(bool value, int* produced) {
    for (;;) {
        ++*produced;
        co_yield value;
    }
}

TEST(ClampToRange, TestsTheMinimumFirst) {
    struct Case {
        int value, min, max, expected;
    };
    // With min above max, values below min give min and all others give max.
    for (Case c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{10, 0, 10, 10}, Case{0, 0, 10, 0},
                   Case{5, 10, 0, 10}, Case{10, 10, 0, 0}, Case{11, 10, 0, 0}})
        EXPECT_EQ(ClampToRange(c.value, c.min, c.max), c.expected) << c.value << " " << c.min << " " << c.max;
    // Works for other ordered types too: "m" lies above the maximum "k" and becomes "k".
    EXPECT_EQ(ClampToRange(std::string("m"), std::string("b"), std::string("k")), "k");
}

TEST(MapHelpers, GetOrAddAndGetOrCreateStoreOnlyNewKeys) {
    std::map<std::string, int> map{{"a", 1}};
    // The key exists, so the offered 9 is dropped and the stored 1 comes back.
    EXPECT_EQ(MapGetOrAdd(map, std::string("a"), 9), 1);
    EXPECT_EQ(MapGetOrAdd(map, std::string("b"), 2), 2);
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    int calls = 0;
    auto factory = [&](const std::string& key) {
        ++calls;
        return static_cast<int>(key.size());
    };
    std::unordered_map<std::string, int> hashed{{"x", 7}};
    EXPECT_EQ(MapGetOrCreate(hashed, std::string("x"), factory), 7);
    EXPECT_EQ(calls, 0);
    // The result is a reference to the stored value, so the assignment below changes the map
    // itself.
    int& created = MapGetOrCreate(hashed, std::string("long"), factory);
    EXPECT_EQ(created, 4);
    EXPECT_EQ(calls, 1);
    created = 40;
    EXPECT_EQ(hashed.at("long"), 40);

    // OrderedMap keeps the order of adding, here z, a, abc. A sorted map would put z last.
    OrderedMap<std::string, int> ordered;
    ordered.Add("z", 26);
    EXPECT_EQ(MapGetOrAdd(ordered, std::string("z"), 0), 26);
    EXPECT_EQ(MapGetOrAdd(ordered, std::string("a"), 1), 1);
    EXPECT_EQ(MapGetOrCreate(ordered, std::string("abc"), factory), 3);
    EXPECT_EQ(MapGetOrCreate(ordered, std::string("z"), factory), 26);
    // One call was for "long" and one for "abc". The lookups of "x" and "z" found their keys and
    // made none.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ordered.At(0).first, "z");
    EXPECT_EQ(ordered.At(2).first, "abc");
}

TEST(SetHelpers, ReturnTheStoredElement) {
    std::set<std::string> set{"shared"};
    const std::string probe = "shared";
    const std::string& interned = SetIntern(set, probe);
    // Addresses are compared, since equal text alone would not show whether the set's element or
    // the probe was returned. Elements of a std::set never move, so interned stays valid after the
    // next insertion.
    EXPECT_EQ(&interned, &*set.find("shared"));
    EXPECT_NE(&interned, &probe);
    const std::string& added = SetIntern(set, std::string("new"));
    EXPECT_EQ(&added, &*set.find("new"));
    EXPECT_EQ(set.size(), 2u);

    // With std::less<> the set can be searched by string_view, so no string has to be made unless
    // the text is missing.
    std::set<std::string, std::less<>> transparent{"abc"};
    int calls = 0;
    auto make = [&](std::string_view text) {
        ++calls;
        return std::string(text);
    };
    EXPECT_EQ(&SetGetOrCreate(transparent, std::string_view("abc"), make), &*transparent.begin());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SetGetOrCreate(transparent, std::string_view("def"), make), "def");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transparent.size(), 2u);
}

TEST(RandomElement, DrawsOnceForTwoOrMoreElementsAndNeverOtherwise) {
    MtRandom random(42);
    // Has the same seed and replays the draws of random. The two stay in step only while each draw
    // by a helper is matched by one call to twin.Next().
    MtRandom twin(42);

    EXPECT_EQ(RandomElement(std::vector<int>{7}, random), 7);
    // With a single element there is nothing to choose, so the random sequence must not advance.
    EXPECT_EQ(random.TotalCount(), 0);

    const std::vector<int> three{10, 20, 30};
    // The cast to unsigned keeps the remainder within 0 to 2 for every 32-bit draw; a negative one
    // would otherwise give a negative index.
    EXPECT_EQ(RandomElement(three, random), three[static_cast<uint32_t>(twin.Next()) % 3]);
    EXPECT_EQ(random.TotalCount(), 1);

    // Sized but not indexable, and lazy: the same single draw.
    const std::list<int> list{1, 2, 3, 4, 5};
    EXPECT_EQ(RandomElement(list, random), 1 + static_cast<int>(static_cast<uint32_t>(twin.Next()) % 5));
    // A generator does not tell its size, so the 4 in the remainder is known only after reading it
    // to the end.
    EXPECT_EQ(RandomElement(Yield<int>({4, 5, 6, 7}), random),
              4 + static_cast<int>(static_cast<uint32_t>(twin.Next()) % 4));
    EXPECT_EQ(RandomElement(Yield<int>({9}), random), 9);
    // One draw each for the vector, the list and the four-element generator; the single 9 added
    // none.
    EXPECT_EQ(random.TotalCount(), 3);

    EXPECT_THROW(RandomElement(std::vector<int>{}, random), ArgumentError);
    EXPECT_THROW(RandomElement(Yield<int>({}), random), ArgumentError);
    EXPECT_EQ(RandomElementOrDefault(std::vector<int>{}, random), std::nullopt);
    EXPECT_EQ(RandomElementOrDefault(std::vector<int>{3}, random), 3);
    // The empty and one-element calls above, including those that threw, drew nothing.
    EXPECT_EQ(random.TotalCount(), 3);
    EXPECT_EQ(RandomElementOrDefault(three, random), three[static_cast<uint32_t>(twin.Next()) % 3]);
    EXPECT_EQ(random.TotalCount(), 4);
}

TEST(UnionOfRects, FoldsTheBoundingBox) {
    EXPECT_EQ(UnionOfRects(std::vector<IntRect>{}), IntRect::Empty);
    // A lone rectangle comes back unchanged. Folding from a zero rectangle at the origin would
    // stretch it to (0, 0, 7, 7).
    EXPECT_EQ(UnionOfRects(std::vector<IntRect>{IntRect(5, 5, 2, 2)}), IntRect(5, 5, 2, 2));
    // X runs from -1 to 5 + 2 = 7 and Y from 0 to 6 + 10 = 16, hence width 8 and height 16.
    EXPECT_EQ(UnionOfRects(std::vector<IntRect>{IntRect(5, 5, 2, 2), IntRect(-1, 6, 1, 10), IntRect(3, 0, 1, 1)}),
              IntRect(-1, 0, 8, 16));
    EXPECT_EQ(UnionOfRects(Yield<IntRect>({IntRect(0, 0, 1, 1), IntRect(2, 2, 1, 1)})), IntRect(0, 0, 3, 3));
}

TEST(MinByMaxBy, EarliestAmongEqualKeysWinsAndKeysAreTakenOnce) {
    using Pair = std::pair<char, int>;
    // Both extremes are tied: b and c share the minimum, a and d the maximum.
    const std::vector<Pair> pairs{{'a', 1}, {'b', 0}, {'c', 0}, {'d', 1}};
    int calls = 0;
    auto second = [&](const Pair& p) {
        ++calls;
        return p.second;
    };
    EXPECT_EQ(MinBy(pairs, second).first, 'b');
    // Four elements, four calls: the best key is remembered and not computed again for each
    // comparison.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(MaxBy(pairs, second).first, 'a');
    EXPECT_EQ(MinByOrDefault(pairs, second)->first, 'b');
    EXPECT_EQ(MaxByOrDefault(Yield<Pair>({{'x', 3}, {'y', 5}, {'z', 5}}), second)->first, 'y');

    const std::vector<Pair> none;
    EXPECT_EQ(MaxByOrDefault(none, second), std::nullopt);
    EXPECT_EQ(MinByOrDefault(none, second), std::nullopt);
    // Without a default to return, empty input is an error.
    EXPECT_THROW(MinBy(none, second), ArgumentError);
    EXPECT_THROW(MaxBy(none, second), ArgumentError);
}

TEST(ToMapReportingConflicts, BuildsTheMapInOrder) {
    using Pair = std::pair<std::string, int>;
    const std::vector<Pair> items{{"b", 2}, {"a", 1}, {"c", 3}};
    // The keys come out as b, a, c, in input order and not sorted. The name "Scores" serves the
    // error message, so it has no effect here.
    auto map = ToMapReportingConflicts(
        items, [](const Pair& p) { return p.first; }, [](const Pair& p) { return p.second * 10; }, "Scores");
    ASSERT_EQ(map.Count(), 3u);
    EXPECT_EQ(map.At(0), (std::pair<std::string, int>{"b", 20}));
    EXPECT_EQ(map.At(2), (std::pair<std::string, int>{"c", 30}));

    // Elements as their own values; an empty optional key skips the element.
    auto byLength = ToMapReportingConflicts(
        std::vector<std::string>{"one", "", "three"},
        [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<size_t>(s.size()); }, "Words");
    // "one" is stored under 3 and "three" under 5, while the empty string yields no key.
    ASSERT_EQ(byLength.Count(), 2u);
    EXPECT_EQ(byLength.Get(size_t{5}), "three");
}

TEST(ToMapReportingConflicts, ReportsEveryDuplicateInOneError) {
    using Pair = std::pair<std::string, int>;
    // x occurs three times and z twice; y is unique and must not appear in the message. Keys are
    // listed in order of first appearance, each with its values in input order.
    const std::vector<Pair> items{{"x", 1}, {"y", 2}, {"x", 3}, {"z", 4}, {"x", 5}, {"z", 6}};
    auto key = [](const Pair& p) { return p.first; };
    auto value = [](const Pair& p) { return p.second; };
    try {
        ToMapReportingConflicts(items, key, value, "Actor rules");
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "Actor rules has duplicate keys:\nx: 1, 3, 5\nz: 4, 6");
    }

    // A key formatter changes how keys are printed, and a null value formatter leaves the values
    // in their default form.
    try {
        ToMapReportingConflicts(
            items, key, value, "Rules", [](const std::string& k) { return "<" + k + ">"; }, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "Rules has duplicate keys:\n<x>: 1, 3, 5\n<z>: 4, 6");
    }
}

TEST(MakeArray, CallsTheFunctionInIndexOrder) {
    std::vector<int32_t> order;
    auto squares = MakeArray(4, [&](int32_t i) {
        // Recording the indexes shows the calling order, which the finished array could not
        // reveal.
        order.push_back(i);
        return i * i;
    });
    EXPECT_EQ(squares, (std::vector<int32_t>{0, 1, 4, 9}));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(MakeArray(0, [](int32_t) { return 1; }).empty());
    EXPECT_THROW(MakeArray(-1, [](int32_t) { return 1; }), ArgumentOutOfRangeError);
}

TEST(ResizeGrid, KeepsOverlappingCellsAndFillsTheRest) {
    Array2D<int> grid(2, 2);
    grid(0, 0) = 1;
    grid(1, 0) = 2;
    grid(0, 1) = 3;
    grid(1, 1) = 4;

    // The fill value comes before the width and height. Going from 2 by 2 to 3 by 1 drops the
    // lower row and fills the new third column with 9.
    const Array2D<int> wide = ResizeGrid(grid, 9, 3, 1);
    ASSERT_EQ(wide.Width(), 3);
    ASSERT_EQ(wide.Height(), 1);
    EXPECT_EQ(wide(0, 0), 1);
    EXPECT_EQ(wide(1, 0), 2);
    EXPECT_EQ(wide(2, 0), 9);

    const Array2D<int> grown = ResizeGrid(grid, -1, 3, 3);
    EXPECT_EQ(grown(1, 1), 4);
    EXPECT_EQ(grown(2, 1), -1);
    EXPECT_EQ(grown(1, 2), -1);
    // A zero width is allowed, even with a height of 5; only negative sizes throw.
    EXPECT_EQ(ResizeGrid(grid, 0, 0, 5).Width(), 0);
    // Resizing returns a new grid and leaves the source as it was.
    EXPECT_EQ(grid(1, 1), 4);
    EXPECT_EQ(ResizeGrid(grid, 0, 2, 2), grid);
    EXPECT_THROW(ResizeGrid(grid, 0, -1, 2), ArgumentOutOfRangeError);
}

TEST(PackBools, PacksUpTo32Values) {
    EXPECT_EQ(PackBools(std::vector<bool>{}), 0);
    // Element i becomes bit i, so the first and third give 1 + 4 = 5.
    EXPECT_EQ(PackBools(std::vector<bool>{true, false, true}), 5);
    EXPECT_EQ(PackBools(std::vector<bool>(32, true)), -1);
    std::vector<bool> signOnly(32, false);
    // Element 31 lands on the sign bit, which alone is the smallest 32-bit integer.
    signOnly[31] = true;
    EXPECT_EQ(PackBools(signOnly), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PackBools(Yield<bool>({false, true})), 2);
}

TEST(PackBools, RaisesAtThe33rdValueWithoutReadingFurther) {
    // The limit is on the number of values, so a 33rd false is refused just like a 33rd true.
    EXPECT_THROW(PackBools(std::vector<bool>(33, false)), InvalidOperationError);
    EXPECT_THROW(PackBools(std::vector<bool>(33, true)), InvalidOperationError);

    int produced = 0;
    EXPECT_THROW(PackBools(Forever(true, &produced)), InvalidOperationError);
    // 32 values fit, and one more has to be read to find out that there are too many. Reading on
    // would never end.
    EXPECT_EQ(produced, 33);
}

} // namespace CollectionHelpersTests
} // namespace Veltor

namespace Veltor {
namespace CollectionHelpersTests {

TEST(Clamp, TestsTheMaximumFirst) {
    EXPECT_EQ(Clamp(5, 1, 3), 3);
    EXPECT_EQ(Clamp(0, 1, 3), 1);
    EXPECT_EQ(Clamp(2, 1, 3), 2);
    // Min above max: above max gives max, everything else min.
    EXPECT_EQ(Clamp(3, 4, 2), 2);
    // 1 is not above the maximum 2, so the minimum test comes next and raises it to 4.
    EXPECT_EQ(Clamp(1, 4, 2), 4);
    EXPECT_EQ(ClampToRange(3, 4, 2), 4); // the minimum-first form differs
}

TEST(FillDictionaryChecked, RefillsTheTargetAndReportsAKeyWithAllItsValues) {
    struct Item {
        std::optional<std::string> Key;
        int32_t Value;
    };
    const std::vector<Item> items = {{"a", 1}, {"b", 2}, {std::nullopt, 9}, {"a", 3}, {"a", 4}};
    OrderedMap<std::string, int32_t> target;
    // Old content, put in to show that the target is cleared before it is filled.
    target.Add("old", 0);
    try {
        // The error is thrown only after the target has been filled, so the checks after the catch
        // can read a complete map.
        FillDictionaryChecked(
            items, [](const Item& i) { return i.Key; }, [](const Item& i) { return i.Value; }, "Rules", target, nullptr,
            nullptr);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "Rules has duplicate keys:\na: 1, 3, 4");
    }
    // The first value of every key; the null key skipped, the old content gone.
    EXPECT_EQ(target.Count(), 2u);
    // The later values 3 and 4 for this key go into the message but do not replace the first.
    EXPECT_EQ(target.Get("a"), 1);
    EXPECT_FALSE(target.Contains("old"));
}

class Flagged final : public Object, public StatusFlagSource {
public:
    explicit Flagged(bool flag) : flag_(flag) {}
    bool StatusFlag() const override { return flag_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Flagged>("Flagged").Interface<StatusFlagSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool flag_;
};

// Does not implement StatusFlagSource, which lets the tests tell a missing flag from a clear one.
class Unflagged final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Unflagged>("Unflagged");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(StatusFlags, UnsetMeansNullNoFlagOrAClearFlag) {
    Flagged set(true), clear(false);
    Unflagged none;
    EXPECT_TRUE(IsUnset(nullptr));
    EXPECT_TRUE(IsUnset(&none));
    EXPECT_TRUE(IsUnset(&clear));
    EXPECT_FALSE(IsUnset(&set));

    const std::vector<const Object*> objects = {&set, &none, &clear};
    // none comes before clear in the list, so an object without a flag already ends the search.
    EXPECT_EQ(FirstUnset(objects), &none);
    EXPECT_EQ(FirstUnset(std::vector<const Object*>{&set}), nullptr);

    const std::vector<Flagged*> flagged = {&set, &clear};
    EXPECT_EQ(FirstWithFlagClear(flagged), &clear);
    EXPECT_EQ(FirstWithFlagClear(std::vector<Flagged*>{&set}), nullptr);
    // Unlike IsUnset, this search does not accept a null element. It throws on reaching the null,
    // although a match follows.
    EXPECT_THROW(FirstWithFlagClear(std::vector<Flagged*>{&set, nullptr, &clear}), NullReferenceError);
}

TEST(IterateWith, EveryWalkStartsAgainAtTheSeedAndStepsOncePerFurtherElement) {
    int32_t steps = 0;
    auto doubling = IterateWith(1, [&](int32_t x) {
        ++steps;
        return 2 * x;
    });
    // The first n elements, stepping past none of them (as std::views::take
    // would, which clang 14 cannot build here).
    auto take = [](auto& sequence, std::size_t n) {
        std::vector<int32_t> taken;
        // The count is tested after taking an element and before stepping on, so no extra step is
        // made. n must be at least 1, since 0 would never match.
        for (auto it = sequence.begin();; ++it) {
            taken.push_back(*it);
            if (taken.size() == n) return taken;
        }
    };
    EXPECT_EQ(take(doubling, 4), (std::vector<int32_t>{1, 2, 4, 8}));
    // The seed 1 needs no step, so four elements take three.
    EXPECT_EQ(steps, 3);
    // Starts at 1 again instead of going on from 8, as each begin() is a new walk.
    EXPECT_EQ(take(doubling, 3), (std::vector<int32_t>{1, 2, 4}));
}

} // namespace CollectionHelpersTests
} // namespace Veltor
