#pragma once

#include <filesystem>

namespace Veltor::Testing {

// The output folder of a test that no other process uses at the same time:
// the first of "<base>", "<base>-2", "<base>-3", ... whose lock no other
// process holds, made when missing and held until this process ends. Two
// runs of one test at once (a discovered copy beside the suite's own entry,
// a second run by hand) would otherwise remove and write each other's
// bundles, documents and logs. The same base gives the same folder again in
// this process.
std::filesystem::path OwnedFolder(const std::filesystem::path& base);

} // namespace Veltor::Testing
