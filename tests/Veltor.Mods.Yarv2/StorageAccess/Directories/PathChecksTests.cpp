/*
 * Pins down which relative paths are accepted and how they are joined to a root.
 * IsValidRelativePath answers yes or no, ValidateRelativePath returns the path or throws an error
 * naming the parameter, and both must agree on the same table of cases. ResolveUnderRoot applies
 * the relative rules too and needs an absolute root.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PathChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veltor;
using namespace Veltor::Yarv2;

namespace PathChecksTests {

TEST(ValidateRelativePathTest, AcceptsPlainPathsAndRefusesEverythingElse) {
    struct Case {
        std::string path;
        bool valid;
    };
    // A segment of 255 bytes passes and one of 256 fails. The embedded null needs the explicit
    // length 3, or the string would end at "a". Some literals are split before "b" because a hex
    // escape would otherwise swallow it as another digit.
    const Case cases[] = {
        {"a/b.txt", true},
        {"maps/K\xC3\xA4se.map", true},
        {std::string(255, 'a') + "/b", true},
        {"", false},
        {"/a", false},
        {"a/", false},
        {"a//b", false},
        {"a/./b", false},
        {"a/../b", false},
        {"..", false},
        {"a\\b", false},
        {"a:b", false},
        {std::string("a\0b", 3), false},
        {"a\tb", false},
        {"a\xC2\x85"
         "b",
         false}, // U+0085, a control unit above 127
        {"a\xE2\x80\xA8"
         "b",
         false}, // U+2028
        {"a\xE2\x80\xA9"
         "b",
         false},              // U+2029
        {"e\xCC\x81", false}, // a decomposed accent
        {"a\xFF", false},
        {std::string(256, 'a'), false},
        {std::string(2048, 'a') + "/" + std::string(2048, 'b'), false}, // 4097 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        EXPECT_EQ(IsValidRelativePath(c.path), c.valid);
        if (c.valid) {
            EXPECT_EQ(ValidateRelativePath(c.path, "path"), c.path);
        } else {
            try {
                ValidateRelativePath(c.path, "path");
                ADD_FAILURE() << "accepted";
            } catch (const ArgumentError& error) {
                EXPECT_EQ(error.ParamName(), "path");
            }
        }
    }
}

TEST(ResolveUnderRootTest, JoinsUnderTheRootWithOrWithoutItsTrailingSlash) {
    EXPECT_EQ(ResolveUnderRoot("/data/root", "x/y"), "/data/root/x/y");
    EXPECT_EQ(ResolveUnderRoot("/data/root/", "x/y"), "/data/root/x/y");
    // A dot segment in the root is folded away, while the same segment in the relative part is
    // refused.
    EXPECT_EQ(ResolveUnderRoot("/data/./root", "x"), "/data/root/x");
    EXPECT_EQ(ResolveUnderRoot("/", "x"), "/x");
    EXPECT_THROW(ResolveUnderRoot("", "x"), ArgumentError);
    EXPECT_THROW(ResolveUnderRoot("data/root", "x"), ArgumentError);
    try {
        // Joined blindly, this would climb to /data/y, outside the root.
        ResolveUnderRoot("/data/root", "x/../../y");
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "relativePath");
    }
}

} // namespace PathChecksTests
