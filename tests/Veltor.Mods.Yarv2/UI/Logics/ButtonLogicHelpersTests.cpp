/*
 * Checks three small templates: one picks the element after a match, one runs a chain of steps
 * only when there is a value, and one builds a result around a single element. They share no
 * state, and each is tested with plain values and lambdas or a recording type.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/BuildWithSingle.h"
#include "Veltor.Mods.Yarv2/UI/Logics/ChainIfPresent.h"
#include "Veltor.Mods.Yarv2/UI/Logics/CycleAfterMatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ButtonLogicHelpersTests {

TEST(CycleAfterMatch, TheElementAfterTheFirstMatchWrappingToTheStart) {
    const std::vector<std::string> items = {"a", "b", "c", "b"};
    // "b" occurs twice and gives "c", so the first match decides; the last one would wrap round to
    // "a". "z" matches nothing and gives the first element.
    const std::pair<const char*, const char*> cases[] = {{"a", "b"}, {"b", "c"}, {"c", "b"}, {"z", "a"}};
    for (const auto& [wanted, expected] : cases) {
        // The lambda captures this plain pointer instead of the structured binding, which not
        // every compiler lets a lambda capture.
        const char* match = wanted;
        EXPECT_EQ(CycleAfterMatch(items, [&](const std::string& s) { return s == match; }), expected) << match;
    }
    const std::vector<std::string> three = {"a", "b", "c"};
    EXPECT_EQ(CycleAfterMatch(three, [](const std::string& s) { return s == "c"; }), "a");
    // An empty list has no element to return, so the result is a default value of the element
    // type: an empty string here, 0 for int below.
    EXPECT_EQ(CycleAfterMatch(std::vector<std::string>{}, [](const std::string&) { return true; }), "");
    EXPECT_EQ(CycleAfterMatch(std::vector<int>{}, [](int) { return true; }), 0);
    EXPECT_EQ(CycleAfterMatch(std::vector<int>{7}, [](int v) { return v == 7; }), 7);
}

TEST(ChainIfPresent, RunsTheThreeStepsInOrderOnlyWithAValue) {
    std::vector<std::string> steps;
    // This step dereferences its argument, so it must not run for a null pointer. With 21 the
    // value passes on as 42, then "42", and ends as "h42".
    const auto f = [&](const std::shared_ptr<int>& v) {
        steps.push_back("f");
        return *v * 2;
    };
    const auto g = [&](int v) {
        steps.push_back("g");
        return std::to_string(v);
    };
    const auto h = [&](const std::string& v) { steps.push_back("h" + v); };
    EXPECT_TRUE(ChainIfPresent(std::make_shared<int>(21), f, g, h));
    EXPECT_EQ(steps, (std::vector<std::string>{"f", "g", "h42"}));
    steps.clear();
    EXPECT_FALSE(ChainIfPresent(std::shared_ptr<int>(), f, g, h));
    EXPECT_TRUE(steps.empty());
}

// Records what the builder was made with and given.
template <class T>
struct RecordingBuilder {
    // The two nullptr_t parameters make the call compile only if BuildWithSingle passes a null
    // pointer constant in those places. The flag is recorded as a word, so "keep" in a result
    // means it was passed as true.
    RecordingBuilder(std::string a, int c, std::nullptr_t, bool keep, std::nullptr_t)
        : made(a + "/" + std::to_string(c) + "/" + (keep ? "keep" : "drop")) {}
    void Add(T value) { added.push_back(std::move(value)); }
    std::pair<std::string, std::vector<T>> Build() const { return {made, added}; }

    std::string made;
    std::vector<T> added;
};

TEST(BuildWithSingle, MakesTheBuilderWithTheOuterValuesAndAddsTheMiddleOne) {
    // The middle value sets the builder's element type and is the one added; the outer two go to
    // the constructor. 0 and 9 differ, so swapping them would show.
    const auto ints = BuildWithSingle<RecordingBuilder>(std::string("a"), 0, 9);
    EXPECT_EQ(ints.first, "a/9/keep");
    EXPECT_EQ(ints.second, std::vector<int>{0});
    const auto texts = BuildWithSingle<RecordingBuilder>(std::string("b"), std::string("x"), -1);
    EXPECT_EQ(texts.first, "b/-1/keep");
    EXPECT_EQ(texts.second, std::vector<std::string>{"x"});
}

} // namespace ButtonLogicHelpersTests
} // namespace Veltor::Yarv2
