#include "Veltor.Game/Content/Manifest/MapFolderPath.h"

#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace Veltor {
namespace MapFolderPathTests {

using Use = MapFolderPath::Use;

TEST(MapFolderPath, TakesNamesByTheSupportDirectoryRule) {
    Testing::TempDirectory temp;
    fs::path support = temp / "support";
    fs::create_directories(support / "maps" / "here");
    fs::create_directories(temp / "elsewhere");
    fs::create_directories(temp / "support-other");
    fs::create_symlink(temp / "elsewhere", support / "link");
    std::string s = support.string();
    struct Case {
        std::string name;
        Use expected;
    };
    const Case cases[] = {
        {"", Use::Skip},
        {"sample|maps", Use::Open},
        {"sample|../maps", Use::Skip},
        {"maps/../../etc", Use::Skip},
        {"maps\\..\\x", Use::Skip},
        {"..", Use::Skip},
        {"maps/..hidden", Use::Open}, // a segment that only starts with dots
        {"relative/maps", Use::Open}, // left to the content file system, never created
        {s + "/maps/here", Use::Open},
        {s + "/maps/new", Use::CreateAndOpen},
        {s, Use::Open},
        {s + "/maps/../maps/new", Use::Skip},                 // ".." as written, even when it stays inside
        {(temp / "elsewhere").string(), Use::Open},           // exists outside: taken, never created
        {(temp / "missing").string(), Use::Skip},             // outside and missing
        {(temp / "support-other" / "x").string(), Use::Skip}, // shares the prefix, not a component
        {s + "/link/new", Use::Skip},                         // a link out of the support directory
        {std::string("maps\0x", 6), Use::Skip},
    };
    for (const Case& c : cases) EXPECT_EQ(MapFolderPath::Check(c.name, s).Action, c.expected) << c.name;
    EXPECT_FALSE(fs::exists(support / "maps" / "new"));
}

TEST(MapFolderPath, ExpandsTheSupportDirectoryToken) {
    // The token resolves through the platform paths; a name climbing out
    // of it is refused before the token is expanded.
    EXPECT_EQ(MapFolderPath::Check("^SupportDir/../x", "/nowhere").Action, Use::Skip);
    EXPECT_TRUE(MapFolderPath::HasParentSegment("a/../b"));
    EXPECT_TRUE(MapFolderPath::HasParentSegment("a|.."));
    EXPECT_FALSE(MapFolderPath::HasParentSegment("a/b.."));
}

TEST(MapFolderPath, ContainmentIsByCanonicalComponents) {
    Testing::TempDirectory temp;
    fs::create_directories(temp / "root" / "a");
    EXPECT_TRUE(MapFolderPath::IsInside(temp / "root" / "a" / "b", temp / "root"));
    EXPECT_TRUE(MapFolderPath::IsInside(temp / "root", temp / "root/"));
    EXPECT_TRUE(MapFolderPath::IsInside(temp / "root" / "a" / ".." / "c", temp / "root"));
    EXPECT_FALSE(MapFolderPath::IsInside(temp / "root" / ".." / "rootx", temp / "root"));
    EXPECT_FALSE(MapFolderPath::IsInside(temp / "roo", temp / "root"));
}

} // namespace MapFolderPathTests
} // namespace Veltor
