/*
 * Matches file names against the fixed list of required names and tests files and folders on disk.
 * IsCandidateFile takes its name test from RequiredIndexOf; the other two tests ask the file
 * system alone.
 */
#include "Veltor.Game/Content/RetailContentFiles.h"

#include <unistd.h>

#include <system_error>

namespace Veltor {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    // Folds A to Z only, whatever the locale: "TESK-Main.DAT" equals "tesk-main.dat", while other
    // bytes must match exactly.
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::optional<std::size_t> RetailContentFiles::RequiredIndexOf(std::string_view fileName) noexcept {
    for (std::size_t i = 0; i < RequiredNames.size(); ++i)
        if (EqualsIgnoringAsciiCase(fileName, RequiredNames[i])) return i;
    return std::nullopt;
}

bool RetailContentFiles::FileHasContent(const std::filesystem::path& folder, std::string_view name) {
    std::error_code error;
    const std::filesystem::path path = folder / std::string(name);
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The file may vanish between the two calls; the error then decides, since the size is no real
    // length.
    return !error && size > 0;
}

bool IsCandidateFile(const std::filesystem::path& path) {
    // Does not follow links, so a link to a regular file is refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path);
    if (!std::filesystem::is_regular_file(status)) return false;
    return RetailContentFiles::RequiredIndexOf(path.filename().string()).has_value();
}

bool IsSetupFolderUsable(const std::filesystem::path& setupFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(setupFolder, error)) return false;
    return ::access(setupFolder.c_str(), W_OK | X_OK) == 0;
}

} // namespace Veltor
