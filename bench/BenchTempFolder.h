#pragma once

// Temporary folders of the benchmarks: each benchmark that writes files asks
// for a folder under its own name, so that no two benchmarks (nor two runs
// of the program side by side) share or overwrite a file. The folders lie in
// one folder of this run below the system's temporary folder, made on first
// use and removed with everything in it when the program ends.

#include <filesystem>
#include <string_view>

namespace VeltorBench {

// The same folder for the same name; made when first asked for. A name may
// hold only letters, digits, '.', '-' and '_' (ArgumentError otherwise).
const std::filesystem::path& TempFolderFor(std::string_view benchmark);

} // namespace VeltorBench
