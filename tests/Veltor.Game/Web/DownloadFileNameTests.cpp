/*
 * Checks, row by row, which file name is taken from a Content-Disposition header value and which
 * values give none.
 */
#include "Veltor.Game/Web/DownloadFileName.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace DownloadFileNameTests {

TEST(DownloadFileNameTest, KeepsOnlyOneValidLastComponent) {
    // The backslash row reaches the parser as C:\\maps\\m.zip inside quotes; undoing the escapes
    // gives C:\maps\m.zip, so a backslash separates folders just as a slash does. The "tab\there"
    // row holds a real tab character.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"attachment; filename=\"m.zip\"", "m.zip"},
        {"attachment; filename=m.zip", "m.zip"},
        {"attachment;FileName = \"x/y/m.zip\" ; size=3", "m.zip"},
        {"attachment; filename=\"C:\\\\maps\\\\m.zip\"", "m.zip"},
        {"attachment; name=\"a\"; filename=\"say \\\"hi\\\".zip\"", "say \"hi\".zip"},
        {"attachment", std::nullopt},
        {"attachment; filename=\"\"", std::nullopt},
        {"attachment; filename=\"..\"", std::nullopt},
        {"attachment; filename=\"x/.\"", std::nullopt},
        {"attachment; filename=\"a*b\"", std::nullopt},
        {"attachment; filename=\"tab\there\"", std::nullopt},
        {"attachment; filename=\"unclosed", std::nullopt},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(DownloadFileName(value), expected) << value;
    // ContentDispositionFileName hands the name back with its folders, so "../x" stays whole;
    // DownloadFileName is the one that cuts it to the last component.
    EXPECT_EQ(ContentDispositionFileName("inline; filename=\"../x\""), "../x");
}

} // namespace DownloadFileNameTests
} // namespace Veltor
