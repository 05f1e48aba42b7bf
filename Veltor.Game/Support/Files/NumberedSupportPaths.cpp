/*
 * Yields one candidate path after another for a file, in a folder looked up when the walk begins.
 * begin() takes the folder from Folder(), creates it and hands it to an Iterator, which keeps its
 * own copy, so a later SetFolderOverride does not move a walk already under way. The override is
 * shared by the whole process and guarded by its own mutex.
 */
#include "Veltor.Game/Support/Files/NumberedSupportPaths.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace Veltor {

namespace {

constexpr std::string_view SubFolder = "Logs";
constexpr char NumberSeparator = '.';

std::string JoinPath(const std::string& folder, std::string_view name) {
    return (std::filesystem::path(folder) / std::filesystem::path(std::string(name))).string();
}

struct FolderOverride {
    std::mutex lock;
    std::string folder;
};

FolderOverride& Override() {
    static FolderOverride state;
    return state;
}

} // namespace

std::string NumberedSupportPaths::Folder() {
    {
        // The block ends before PlatformPaths is asked, so this mutex is not held while the
        // directory lock is taken.
        std::lock_guard guard(Override().lock);
        if (!Override().folder.empty()) return Override().folder;
    }
    return PlatformPaths::DefaultSupportDirectory() + std::string(SubFolder);
}

void NumberedSupportPaths::SetFolderOverride(std::string folder) {
    std::lock_guard guard(Override().lock);
    Override().folder = std::move(folder);
}

NumberedSupportPaths::Iterator NumberedSupportPaths::begin() const {
    std::string folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw IoError(fmt::format("Could not create the folder '{}': {}", folder, error.message()), error.value());
    return Iterator(std::move(folder), baseName_);
}

NumberedSupportPaths::Iterator::Iterator(std::string folder, std::string baseName)
    : folder_(std::move(folder)), baseName_(std::move(baseName)), current_(JoinPath(folder_, baseName_)) {}

NumberedSupportPaths::Iterator& NumberedSupportPaths::Iterator::operator++() {
    // Counter 0 is the plain name, so "trace" is followed by "trace.1". At 127 this throws before
    // changing anything, and the iterator keeps its last path.
    if (counter_ >= MaxNumber)
        throw InvalidOperationError(
            fmt::format("No numbered name is left for '{}': {} numbered names were tried.", baseName_, MaxNumber));
    ++counter_;
    current_ = JoinPath(folder_, fmt::format("{}{}{}", baseName_, NumberSeparator, counter_));
    return *this;
}

} // namespace Veltor
