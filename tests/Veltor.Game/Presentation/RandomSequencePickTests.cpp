/*
 * Tests the random choice of a sequence name among those an image really has, using two sequences
 * from a small test file and a generator with a fixed seed.
 */
#include "Veltor.Game/Presentation/RandomSequencePick.h"

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Veltor {
namespace RandomSequencePickTests {

// Member order matters here. Members are destroyed in reverse, so the sequence cache goes before
// the loader and the content it was built from, and the map before its own content.
struct PickFixture {
    PickFixture() {
        content.sequenceLoader = &loader;
        content.sequenceFiles = {"sequences.yaml"};
        content.files.Set("sequences.yaml", "tank:\n"
                                            "    stand1:\n        Length: 1\n"
                                            "    stand2:\n        Length: 1\n");
        sequences = std::make_unique<SequenceCache>(content.Files(), content, nullptr, nullptr);
        map = GridMap::CreateBlank(mapContent, mapContent.tileSet, 4, 4);
    }
    Testing::TestGraphicsContent content;
    Testing::CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    Testing::TestMapContent mapContent;
    std::unique_ptr<GridMap> map;
};

TEST(RandomSequencePick, OnlyNamesTheImageHasAreChosen) {
    PickFixture f;
    SpriteAnimation animation(*f.map, *f.sequences, "tank");
    MtRandom random(7);
    const std::vector<std::string> names{"stand1", "missing", "stand2"};
    std::set<std::string> seen;
    // With a fixed seed the 64 picks are the same on each run. Both present names must turn up
    // among them, and the absent one must not.
    for (int i = 0; i < 64; ++i) {
        std::optional<std::string> picked = PickRandomSequence(animation, names, random);
        ASSERT_TRUE(picked.has_value());
        seen.insert(*picked);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"stand1", "stand2"}));

    // A single present name takes no draw; none present gives nothing.
    MtRandom untouched(7);
    const std::vector<std::string> one{"missing", "stand2"};
    // Once the absent name is dropped, one is left and there is nothing to choose. A draw here
    // would move the generator on and change the later results of whatever shares it.
    EXPECT_EQ(PickRandomSequence(animation, one, untouched), "stand2");
    EXPECT_EQ(untouched.TotalCount(), 0);
    const std::vector<std::string> none{"missing"};
    EXPECT_FALSE(PickRandomSequence(animation, none, untouched).has_value());
    EXPECT_FALSE(PickRandomSequence(animation, {}, untouched).has_value());
}

} // namespace RandomSequencePickTests
} // namespace Veltor
