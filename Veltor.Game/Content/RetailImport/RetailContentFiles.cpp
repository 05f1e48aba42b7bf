/*
 * Answers which required name a file matches, whether a file holds data, and whether a folder can
 * receive content. The installer and the status probe share these answers, so both judge by the
 * same names.
 */
#include "Veltor.Game/Content/RetailImport/RetailContentFiles.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <unistd.h>

#include <system_error>

namespace Veltor {

// The index returned also leads to the required spelling, RequiredNames[index].
std::optional<std::size_t> RetailContentFiles::RequiredIndexOf(std::string_view fileName) noexcept {
    for (std::size_t i = 0; i < RequiredNames.size(); ++i)
        if (AsciiEqualsIgnoringCase(fileName, RequiredNames[i])) return i;
    return std::nullopt;
}

bool RetailContentFiles::FileHasContent(const std::filesystem::path& folder, std::string_view name) {
    std::error_code error;
    const std::filesystem::path path = folder / std::string(name);
    // The error code overload turns a missing file or folder into false instead of an exception.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > 0;
}

bool IsCandidateFile(const std::filesystem::path& path) {
    const std::filesystem::file_status status = std::filesystem::symlink_status(path);
    if (!std::filesystem::is_regular_file(status)) return false;
    return RetailContentFiles::RequiredIndexOf(path.filename().string()).has_value();
}

bool IsSetupFolderUsable(const std::filesystem::path& setupFolder) {
    std::error_code error;
    if (!std::filesystem::is_directory(setupFolder, error)) return false;
    // Creating entries in a directory takes search permission as well as write permission.
    return ::access(setupFolder.c_str(), W_OK | X_OK) == 0;
}

} // namespace Veltor
