/*
 * Checks that a replay folder is put together from support folder, storage key, id and version,
 * and that no path comes back when id or version is not a single path component.
 */
#include "Veltor.Game/Content/ReplayFolderPath.h"
#include "Veltor.Game/Content/StorageKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor {
namespace {

TEST(ReplayFolderPathTest, TheFolderLiesBelowTheReplaysFolderByIdVersionAndKey) {
    const std::filesystem::path support = "/home/u/.veltor";
    EXPECT_EQ(ReplayFolderPath(support, "tesk", "1.2", StorageKey::Default()),
              std::filesystem::path("/home/u/.veltor/Replays/files/tesk/1.2"));
    const StorageKey keyed("sample", std::string(64, 'a'));
    // With a key of its own the folder moves elsewhere but still ends in the version.
    const std::optional<std::filesystem::path> path = ReplayFolderPath(support, "tesk", "1.2", keyed);
    ASSERT_TRUE(path.has_value());
    EXPECT_NE(*path, *ReplayFolderPath(support, "tesk", "1.2", StorageKey::Default())) << "each key its own";
    EXPECT_EQ(path->filename(), "1.2");
}

TEST(ReplayFolderPathTest, AnIdOrVersionThatIsNotOnePathComponentGivesNoFolder) {
    // Each pair has one bad part beside a good one, so neither check can hide behind the other.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../x", "1.0"}, {"tesk", "../../etc"}, {"tesk", ".."}, {".", "1.0"},
        {"", "1.0"},     {"tesk", ""},          {"a/b", "1.0"}, {"tesk", "1/2"}};
    for (const auto& [id, version] : cases)
        EXPECT_FALSE(ReplayFolderPath("/s", id, version, StorageKey::Default()).has_value()) << id << " " << version;
}

} // namespace
} // namespace Veltor
