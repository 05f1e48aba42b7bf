/*
 * Makes a new folder for each run's logs and prunes earlier ones. StartRun creates the root, has
 * KeepNewest trim it with IsRunFolderName as the filter, then adds its own folder. No file times
 * are read: the fixed-width UTC time at the front of each name makes name order the age order.
 */
#include "Veltor.Game/Support/Logging/LogRunFolders.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace Veltor {

namespace fs = std::filesystem;

namespace {

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool LogRunFolders::IsRunFolderName(std::string_view name) {
    // 8 digits, '-', 6 digits, '-', the process id.
    if (name.size() < 17 || name[8] != '-' || name[15] != '-') return false;
    return Digits(name.substr(0, 8)) && Digits(name.substr(9, 6)) && Digits(name.substr(16));
}

void LogRunFolders::KeepNewest(const fs::path& folder, const std::function<bool(std::string_view)>& matches,
                               int32_t keep) {
    std::error_code error;
    std::vector<fs::path> found;
    // A listing error ends the loop, and whatever was found up to then is still pruned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (matches(it->path().filename().string())) found.push_back(it->path());
    if (static_cast<int64_t>(found.size()) <= keep) return;
    std::sort(found.begin(), found.end());
    // With six matches and a keep of 4, excess is 2 and the two lowest names go. A negative keep
    // counts as 0, which removes every match.
    const std::size_t excess = found.size() - static_cast<std::size_t>(std::max(keep, 0));
    for (std::size_t i = 0; i < excess; ++i) fs::remove_all(found[i], error);
}

fs::path LogRunFolders::StartRun(const fs::path& root, int32_t keep) {
    if (keep < 1)
        throw ArgumentOutOfRangeError("keep", fmt::format("At least this run's logs are kept, not {}.", keep));
    std::error_code error;
    fs::create_directories(root, error);
    if (error)
        throw IoError(fmt::format("The log folder {} cannot be made: {}", root.string(), error.message()),
                      error.value());
    // One fewer than keep, because this run's folder is added afterwards; a keep of 1 therefore
    // clears all earlier runs.
    KeepNewest(root, &IsRunFolderName, keep - 1);
    const std::string name = fmt::format("{:%Y%m%d-%H%M%S}-{}", fmt::gmtime(std::time(nullptr)), ::getpid());
    const fs::path run = root / name;
    fs::create_directories(run, error);
    if (error)
        throw IoError(fmt::format("The log folder {} cannot be made: {}", run.string(), error.message()),
                      error.value());
    return run;
}

} // namespace Veltor
