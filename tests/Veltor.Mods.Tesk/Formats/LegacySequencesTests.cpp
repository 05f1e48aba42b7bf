/*
 * Tests three lazy sequences that are walked with begin and end and can't be reset. Two of them
 * compute their items from a state object they only point to, so a change to the state between
 * passes shows in the next pass; the third walks a captured list. A shared template collects one
 * pass into a vector, and some passes run on another thread.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Formats/TargetLineChoiceSequence.h"
#include "Veltor.Mods.Tesk/Formats/TwoPointTargetSequence.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSourceSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor::Tesk {
namespace LegacySequencesTests {

template <class Sequence>
auto CollectPass(Sequence& sequence) {
    // The call to begin inside decltype is never evaluated, so working out the item type does not
    // use up the sequence's first pass.
    std::vector<std::remove_cvref_t<decltype(*sequence.begin())>> items;
    // Items are copied out, so the result stays valid after the pass has ended.
    for (const auto& item : sequence) items.push_back(item);
    return items;
}

TEST(VoxelSourceSequenceTest, EveryPassWalksItsOwnCopyOfTheSource) {
    const int32_t owner = 7;
    using Names = std::vector<std::string>;
    auto source = std::make_shared<const Names>(Names{"body", "turret", "barrel"});
    VoxelSourceSequence<int32_t, std::string> sequence(&owner, source);
    EXPECT_EQ(sequence.OwnerObject(), &owner);
    // The first pass is the object itself and moves the names out of its
    // working copy; the captured list and later passes still have them.
    EXPECT_EQ(CollectPass(sequence), *source);
    EXPECT_EQ(CollectPass(sequence), *source);
    Names elsewhere;
    // Joining at once makes the copy complete before it is compared. A pass from another thread
    // must see the full list as well.
    std::thread([&] { elsewhere = CollectPass(sequence); }).join();
    EXPECT_EQ(elsewhere, *source);
    EXPECT_EQ(source->size(), 3u);
    EXPECT_THROW(sequence.Reset(), NotSupportedError);

    // A null source counts as an empty list and not as an error.
    VoxelSourceSequence<int32_t, std::string> empty(&owner, nullptr);
    EXPECT_TRUE(CollectPass(empty).empty());
}

TEST(TwoPointTargetSequenceTest, TheSecondPointUntilTheCounterReachesHalfTheLimit) {
    const Int3Position first(1024, 2048, 0), second(5120, 6144, 512);
    // The second point is chosen while counter < limit / 2 in integer division. For limit 9 the
    // half is 4, so 3 gives the second point and 4 the first. Division rounds toward zero, so -3 /
    // 2 is -1: -2 is below it and -1 is not.
    const struct {
        int32_t counter, limit;
        bool second;
    } cases[] = {{0, 10, true}, {4, 10, true}, {5, 10, false}, {9, 10, false}, {3, 9, true},
                 {4, 9, false}, {0, 1, false}, {0, 0, false},  {-2, -3, true}, {-1, -3, false}};
    for (const auto& c : cases) {
        TwoPointTargetState state{first, second, c.counter, c.limit};
        TwoPointTargetSequence sequence(&state);
        const std::vector<CommandTarget> targets = CollectPass(sequence);
        ASSERT_EQ(targets.size(), 1u) << c.counter << "/" << c.limit;
        EXPECT_EQ(targets[0].Kind(), TargetKind::Terrain);
        EXPECT_EQ(targets[0].CenterPosition(), c.second ? second : first) << c.counter << "/" << c.limit;
    }
}

TEST(TwoPointTargetSequenceTest, EachPassReadsTheOwnerAndYieldsOnce) {
    TwoPointTargetState state{{1, 1, 1}, {2, 2, 2}, 0, 10};
    TwoPointTargetSequence sequence(&state);
    auto it = sequence.begin();
    ASSERT_FALSE(it == sequence.end());
    EXPECT_EQ(it->CenterPosition(), Int3Position(2, 2, 2));
    ++it;
    EXPECT_TRUE(it == sequence.end());

    // Five is no longer below 10 / 2, and since the sequence only points to the state, the next
    // pass yields the first point.
    state.Counter = 5;
    EXPECT_EQ(CollectPass(sequence).at(0).CenterPosition(), Int3Position(1, 1, 1));
    EXPECT_THROW(sequence.Reset(), NotSupportedError);
    // The missing state goes unnoticed until a pass begins.
    TwoPointTargetSequence orphan(nullptr);
    EXPECT_THROW(CollectPass(orphan), NullReferenceError);
}

TEST(TargetLineChoiceSequenceTest, NoLineWhileDisabledElseOneToTheChosenTarget) {
    TargetLineChoiceState state;
    state.First = CommandTarget::Position({100, 200, 0});
    state.Second = CommandTarget::Position({300, 400, 0});
    // The state keeps the colour as a signed 32-bit number. The cast preserves the bits, so it
    // compares equal to the unsigned ARGB value below.
    state.Colour = static_cast<int32_t>(0xFF00FF00u);
    TargetLineChoiceSequence sequence(&state);
    // A fresh state is disabled, so the pass is empty although both targets are set.
    EXPECT_TRUE(CollectPass(sequence).empty());

    state.Enabled = true;
    std::vector<Common::TargetLineNode> lines = CollectPass(sequence);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.CenterPosition(), Int3Position(100, 200, 0));
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF00FF00u));
    EXPECT_EQ(lines[0].Marker, nullptr);

    // Only the choice changes here; the same sequence object then gives the other target, even on
    // another thread.
    state.UseSecond = true;
    std::thread([&] { lines = CollectPass(sequence); }).join();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.CenterPosition(), Int3Position(300, 400, 0));
    TargetLineChoiceSequence orphan(nullptr);
    EXPECT_THROW(CollectPass(orphan), NullReferenceError);
}

} // namespace LegacySequencesTests
} // namespace Veltor::Tesk
