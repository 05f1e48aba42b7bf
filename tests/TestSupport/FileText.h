#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Testing {

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
// Its lines, without their line feeds.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path);

} // namespace Veltor::Testing
