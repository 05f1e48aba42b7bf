#pragma once

// The log files of each run in a folder of their own under one root, so that
// the files of the last few runs stay and older ones go:
//
//     <root>/20270105-093012-4711/debug.log    (start time in UTC, process id)
//
// Names sort by age. Starting a run removes the oldest run folders until
// `keep - 1` earlier ones are left, then makes this run's; nothing but
// folders named like a run's is ever removed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Veltor {

class LogRunFolders {
public:
    static constexpr int32_t DefaultKeep = 5;

    // Creates the root (with its parents) and this run's folder and returns
    // the run's folder. IoError naming the folder when it cannot be made; an
    // old folder that cannot be removed stays. ArgumentOutOfRangeError for a
    // keep below 1.
    static std::filesystem::path StartRun(const std::filesystem::path& root, int32_t keep = DefaultKeep);
    // "yyyyMMdd-HHmmss-<digits>".
    static bool IsRunFolderName(std::string_view name);

    // Removes the entries of the folder whose names match, oldest name first,
    // until at most `keep` of them are left. Failures to list or remove are
    // skipped: pruning never stops a run.
    static void KeepNewest(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& matches,
                           int32_t keep);
};

} // namespace Veltor
