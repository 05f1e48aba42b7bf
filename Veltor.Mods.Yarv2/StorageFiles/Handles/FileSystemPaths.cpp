#include "Veltor.Mods.Yarv2/StorageFiles/Handles/FileSystemPaths.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <filesystem>
#include <system_error>

namespace Veltor::Yarv2 {

bool TryNormaliseAbsolutePath(std::string_view text, std::string& fullPath) {
    fullPath.clear();
    if (text.empty() || text.front() != '/') return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    std::u32string codePoints;
    if (!TryDecodeCodePoints(text, codePoints)) return false;
    for (const char32_t c : codePoints)
        if (IsControlCodePoint(c)) return false;
    std::string normal = std::filesystem::path(text).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    fullPath = std::move(normal);
    return true;
}

bool IsFileSystemError(const std::exception& error) noexcept {
    return dynamic_cast<const IoError*>(&error) != nullptr || dynamic_cast<const std::system_error*>(&error) != nullptr;
}

} // namespace Veltor::Yarv2
