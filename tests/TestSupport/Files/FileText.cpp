/*
 * Reads and writes whole files in binary mode, so line endings pass unchanged, and counts open
 * descriptors through Linux's /proc.
 */
#include "TestSupport/Files/FileText.h"

#include <fstream>
#include <sstream>

namespace Veltor::Testing {

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFileText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> ReadFileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream text(ReadFileText(path));
    // A closing line feed adds no empty last line: "a\n\n" gives "a" and "".
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::size_t OpenDescriptorCount() {
    std::size_t count = 0;
    // The iterator's own descriptor is counted too, so compare two counts instead of reading one
    // as exact.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

} // namespace Veltor::Testing
