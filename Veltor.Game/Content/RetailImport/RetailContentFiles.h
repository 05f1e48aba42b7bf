#pragma once

// The files a retail install must hold before the legacy content can be
// prepared, and the tests the set-up flow applies to folders and files.
// Names compare without regard to ASCII case: retail media spell them
// either way.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Veltor {

class RetailContentFiles {
public:
    // In their fixed order: the first game's main, art and sound archives
    // are files 1, 2 and 5; the second game's are 3, 4 and 6.
    static constexpr std::array<std::string_view, 6> RequiredNames = {
        "tesk-main.dat", "tesk-art.dat", "yarv2-main.dat", "yarv2-art.dat", "tesk-sound.dat", "yarv2-sound.dat"};

    // The index of the required name the file name matches, or none.
    static std::optional<std::size_t> RequiredIndexOf(std::string_view fileName) noexcept;
    // True when the file at folder/name exists and holds at least one byte.
    static bool FileHasContent(const std::filesystem::path& folder, std::string_view name);
};

// Whether a found file is handed to the installer: a regular file (not a
// link) whose name is one of the required names. Raises the file system's
// error when the entry cannot be examined.
bool IsCandidateFile(const std::filesystem::path& path);

// Whether the set-up folder can take the prepared content: an existing,
// writable directory.
bool IsSetupFolderUsable(const std::filesystem::path& setupFolder);

} // namespace Veltor
