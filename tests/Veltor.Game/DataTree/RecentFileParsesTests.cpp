#include "Veltor.Game/DataTree/RecentFileParses.h"

#include <gtest/gtest.h>

#include <string>

namespace Veltor {
namespace RecentFileParsesTests {

// A result comes back only for its name with its bytes; the least recently
// used entry goes first when more are kept than the count allows.
TEST(RecentFileParses, GivesAResultForItsNameAndBytesAndDropsTheLeastRecentlyUsed) {
    RecentFileParses<std::string, int> parses(2);
    parses.Keep("a.yaml", "A: 1", 1);
    EXPECT_EQ(parses.Find("a.yaml", "A: 1"), 1);
    EXPECT_EQ(parses.Find("a.yaml", "A: 2"), std::nullopt) << "changed bytes";
    EXPECT_EQ(parses.Find("b.yaml", "A: 1"), std::nullopt) << "another name";

    parses.Keep("a.yaml", "A: 2", 2);
    EXPECT_EQ(parses.Find("a.yaml", "A: 1"), std::nullopt) << "a name keeps only its last bytes";
    EXPECT_EQ(parses.Find("a.yaml", "A: 2"), 2);

    parses.Keep("b.yaml", "B", 3);
    EXPECT_EQ(parses.Find("a.yaml", "A: 2"), 2); // now the most recently used
    parses.Keep("c.yaml", "C", 4);
    EXPECT_EQ(parses.Find("b.yaml", "B"), std::nullopt) << "the least recently used went";
    EXPECT_EQ(parses.Find("a.yaml", "A: 2"), 2);
    EXPECT_EQ(parses.Find("c.yaml", "C"), 4);
}

} // namespace RecentFileParsesTests
} // namespace Veltor
