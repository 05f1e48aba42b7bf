/*
 * Builds crash report texts from nested errors, from a thrown int and from no error at all, then
 * writes reports to disk. The tests look for fragments of the text instead of comparing it whole,
 * because a report has other sections too. The facts given to CrashReport are shared by the whole
 * process, so a test that sets them has to clear them again.
 */
#include "Veltor.Game/Application/Diagnostics/CrashReport.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Veltor {
namespace CrashReportTests {

// Each throw_with_nested runs inside a handler and so captures the error being handled. The
// returned pointer holds the InvalidOperationError, which wraps the ContentError, which wraps the
// FileNotFoundError.
std::exception_ptr ThreeNestedErrors() {
    try {
        try {
            try {
                throw FileNotFoundError("The map is missing.", "maps/a.map");
            } catch (...) {
                std::throw_with_nested(ContentError("Loading the map failed."));
            }
        } catch (...) {
            std::throw_with_nested(InvalidOperationError("Starting the game failed."));
        }
    } catch (...) {
        return std::current_exception();
    }
    // Not reached, since the block above throws on every path.
    return nullptr;
}

TEST(CrashReport, NestedErrorsAreIndentedByDepth) {
    const std::string text = CrashReport::BuildText(ThreeNestedErrors());
    const std::size_t outer = text.find("Error: Veltor::InvalidOperationError");
    // The newline ties the match to the start of a line, so two spaces find depth one and cannot
    // match the four spaces of depth two.
    const std::size_t middle = text.find("\n  Error: ");
    const std::size_t inner = text.find("\n    Error: ");
    ASSERT_NE(outer, std::string::npos) << text;
    ASSERT_NE(middle, std::string::npos) << text;
    ASSERT_NE(inner, std::string::npos) << text;
    EXPECT_LT(outer, middle);
    EXPECT_LT(middle, inner);
    EXPECT_NE(text.find("Loading the map failed.", middle), std::string::npos);
    EXPECT_NE(text.find("    File: 'maps/a.map'"), std::string::npos);
    // Without an installed map source the map section is left out, not failed.
    EXPECT_EQ(text.find("Map"), std::string::npos);
    EXPECT_EQ(text.find("failed]"), std::string::npos);
}

TEST(CrashReport, AThrownNonErrorNamesItsType) {
    std::exception_ptr thrown;
    try {
        throw 42;
    } catch (...) {
        thrown = std::current_exception();
    }
    const std::string text = CrashReport::BuildText(thrown);
    EXPECT_NE(text.find("An object of type int was thrown"), std::string::npos) << text;
}

TEST(CrashReport, AFailingSectionCostsOnlyItsLine) {
    CrashReport::SetFacts({[]() -> std::optional<std::string> { throw Error("no version"); },
                           [] { return std::optional<std::string>("sample 1.0"); }, nullptr});
    const std::string text = CrashReport::BuildText(nullptr);
    // Cleared before the checks, so that the throwing provider does not reach later reports.
    CrashReport::SetFacts({});
    EXPECT_NE(text.find("[The Engine version section failed]"), std::string::npos) << text;
    EXPECT_NE(text.find("Content: sample 1.0"), std::string::npos);
}

TEST(CrashReport, WritesANewFileInTheCrashFolder) {
    Testing::TempDirectory temp;
    const std::string path = CrashReport::Write(ThreeNestedErrors(), temp.Path().string());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), temp / CrashReport::FolderName);
    const std::string name = std::filesystem::path(path).filename().string();
    // The prefix has 22 characters, so the whole name has 22 + 32 + 4 = 58.
    EXPECT_EQ(name.size(), std::string("crash-20260101-000000-").size() + 32 + 4);
    EXPECT_NE(Testing::ReadFileText(path).find("Starting the game failed."), std::string::npos);
    // An existing file is refused, not overwritten.
    EXPECT_THROW(CrashReport::WriteTextFile(path, "again"), IoError);
    EXPECT_NE(CrashReport::Write(nullptr, temp.Path().string()), path);
}

} // namespace CrashReportTests
} // namespace Veltor
