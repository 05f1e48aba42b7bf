/*
 * Checks the format of the breadcrumb lines and what happens when one cannot be written. Each test
 * works in its own temporary support directory, whose logs folder receives breadcrumbs.txt.
 */
#include "Veltor.Game/Application/Diagnostics/BreadcrumbFile.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace Veltor {
namespace BreadcrumbFileTests {

TEST(BreadcrumbFile, AppendsStampedLinesWithAndWithoutDetail) {
    Testing::TempSupportDirectory support;
    EXPECT_EQ(BreadcrumbFile::Path(), (support.Logs() / "breadcrumbs.txt").string());
    EXPECT_TRUE(BreadcrumbFile::Append("audio", std::nullopt));
    // An empty detail still writes its bar, so this line ends in "audio|", while the nullopt line
    // above ends in "audio".
    EXPECT_TRUE(BreadcrumbFile::Append("audio", ""));
    EXPECT_TRUE(BreadcrumbFile::Append("start", "content ready"));
    std::string text = Testing::ReadFileText(support.Logs() / "breadcrumbs.txt");
    const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})";
    EXPECT_TRUE(std::regex_match(
        text, std::regex(stamp + R"(\|audio\n)" + stamp + R"(\|audio\|\n)" + stamp + R"(\|start\|content ready\n)")))
        << text;
}

TEST(BreadcrumbFile, AFailureIsAResultNotAnError) {
    Testing::TempSupportDirectory support;
    // With a file at the folder's path, breadcrumbs.txt cannot be created beneath it.
    std::ofstream(support.Logs()) << "a file where the folder should be";
    EXPECT_FALSE(BreadcrumbFile::Append("start", "x"));
}

} // namespace BreadcrumbFileTests
} // namespace Veltor
