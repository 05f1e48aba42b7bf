#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Testing {

// The whole content of a file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
// Writes the bytes of the text as the whole file, making missing folders.
void WriteFileText(const std::filesystem::path& path, std::string_view text);
// Its lines, without their line feeds.
std::vector<std::string> ReadFileLines(const std::filesystem::path& path);
// How many descriptors this process holds open, for tests that prove a
// failing path closes what it opened.
std::size_t OpenDescriptorCount();

} // namespace Veltor::Testing
