#pragma once

// What the tests of damaged files share: the bytes of a file, written and
// read whole, and the texts a window shows.

#include "UiDriver/UiDriver.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Veltor::Testing::DamagedFiles {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every text shown in the widget and below it, one line each.
inline std::string ShownTexts(const UiDriver::Widget& widget) {
    std::string texts = widget.Shown && widget.Text ? *widget.Text + "\n" : std::string();
    for (const UiDriver::Widget& child : widget.Children) texts += ShownTexts(child);
    return texts;
}

} // namespace Veltor::Testing::DamagedFiles
