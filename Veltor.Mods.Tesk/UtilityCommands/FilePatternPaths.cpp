/*
 * Walks a directory tree with one object per level. StartPass fills found_ with this level's
 * paths; at the last level Advance hands them out directly, while above it each is a directory for
 * which Advance opens a nested sequence one depth further and passes on what that yields. Only one
 * nested sequence is open at a time, so directories are listed as the walk reaches them, depth
 * first. MatchingEntries does the listing and the matching.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternPaths.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/UtilityCommands/FilePatternExpander.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Veltor::Tesk {

namespace FilePatternPathsDetail {

[[noreturn]] void ThrowListingError(const std::string& directory, const std::error_code& error) {
    throw IoError(fmt::format("The directory {} cannot be listed: {}", directory, error.message()), error.value());
}

// The paths of the entries of `directory` whose names match the pattern:
// the sub-directories, or everything else. Sorted, since the file system's
// order is arbitrary. A missing directory has none.
std::vector<std::string> MatchingEntries(const std::string& directory, const std::string& pattern, bool directories) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        // A directory may vanish between its parent's listing and its own, and a root need not
        // exist, so these two errors just mean no entries.
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return names;
        ThrowListingError(directory, error);
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) ThrowListingError(directory, error);
        std::string name = it->path().filename().string();
        if (name == FilePatternExpander::CurrentDirectory || name == FilePatternExpander::ParentDirectory) continue;
        std::error_code typeError;
        // A type that cannot be read makes is_directory false, so such an entry counts as a file.
        // Links are followed: a link to a directory counts as a directory.
        if (it->is_directory(typeError) != directories) continue;
        // Without flags a leading dot is nothing special, so "*" also matches ".hidden".
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(std::move(name));
    }
    // A failed increment turns the iterator into the end one, so the loop stops and the error is
    // seen here; without this test a broken listing would pass as a complete one.
    if (error) ThrowListingError(directory, error);
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) paths.push_back(FilePatternExpander::Combine(directory, name));
    return paths;
}

// An error reads as no directory, which ends the branch quietly in StartPass.
bool IsDirectory(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

} // namespace FilePatternPathsDetail

using namespace FilePatternPathsDetail;

FilePatternPaths::FilePatternPaths(Passkey, bool single, std::string directory, std::vector<std::string> pieces,
                                   int32_t depth, std::string filePattern, State state)
    : FirstPassSequence(state), single_(single), directory_(std::move(directory)), pieces_(std::move(pieces)),
      depth_(depth), filePattern_(std::move(filePattern)) {}

FilePatternPaths::FilePatternPaths(std::string_view pattern)
    : FirstPassSequence(State::Created), single_(false), depth_(0) {
    FilePatternExpander::Plan plan = FilePatternExpander::PlanPattern(pattern);
    single_ = plan.Single;
    directory_ = std::move(plan.Root);
    pieces_ = std::move(plan.Pieces);
    filePattern_ = std::move(plan.FilePattern);
}

FilePatternPaths FilePatternPaths::Single(std::string path) {
    return FilePatternPaths(Passkey{}, true, std::move(path), {}, 0, {}, State::Created);
}

FilePatternPaths FilePatternPaths::Walk(std::string directory, std::vector<std::string> pieces, int32_t depth,
                                        std::string filePattern) {
    return FilePatternPaths(Passkey{}, false, std::move(directory), std::move(pieces), depth, std::move(filePattern),
                            State::Created);
}

std::unique_ptr<FilePatternPaths> FilePatternPaths::NewPass() const {
    return std::make_unique<FilePatternPaths>(Passkey{}, single_, directory_, pieces_, depth_, filePattern_,
                                              State::Ready);
}

void FilePatternPaths::StartPass() {
    next_ = 0;
    found_.clear();
    // With the pieces "maps" and "*", depths 0 and 1 choose directories and depth 2 is the last
    // level, where the file pattern applies.
    lastLevel_ = single_ || static_cast<std::size_t>(depth_) >= pieces_.size();
    if (single_) {
        found_.push_back(directory_);
    } else if (lastLevel_) {
        if (FilePatternExpander::HasWildcards(filePattern_))
            found_ = MatchingEntries(directory_, filePattern_, false);
        else
            found_.push_back(FilePatternExpander::Combine(directory_, filePattern_));
    } else {
        std::string piece = pieces_[static_cast<std::size_t>(depth_)];
        if (FilePatternExpander::HasWildcards(piece)) {
            if (!piece.empty() && (piece.back() == FilePatternExpander::PrimarySeparator ||
                                   piece.back() == FilePatternExpander::AlternativeSeparator))
                piece.pop_back();
            found_ = MatchingEntries(directory_, piece, true);
        } else {
            std::string next = FilePatternExpander::Combine(directory_, piece);
            if (IsDirectory(next)) found_.push_back(std::move(next));
        }
    }
}

void FilePatternPaths::ResumePass() {
    // The pointer is null at the last level, where next_ has already moved on in Advance.
    if (innerIterator_ != nullptr) ++*innerIterator_;
}

bool FilePatternPaths::Advance() {
    if (lastLevel_) {
        if (next_ >= found_.size()) return false;
        current_ = found_[next_++];
        return true;
    }
    while (true) {
        if (innerIterator_ != nullptr && !(*innerIterator_ == EnumeratorSentinel{})) {
            current_ = **innerIterator_;
            return true;
        }
        // The iterator is dropped before the sequence it reads. A sub-directory without matches
        // just leads to the next one in found_.
        innerIterator_.reset();
        inner_.reset();
        if (next_ >= found_.size()) return false;
        // pieces_ and filePattern_ are copied, not moved, since the remaining entries of found_
        // need them too.
        inner_ = std::make_unique<FilePatternPaths>(Passkey{}, false, found_[next_++], pieces_, depth_ + 1,
                                                    filePattern_, State::Created);
        innerIterator_ = std::make_unique<PassIterator<FilePatternPaths>>(inner_->begin());
    }
}

void FilePatternPaths::EndPass() noexcept {
    innerIterator_.reset();
    inner_.reset();
    found_.clear();
}

} // namespace Veltor::Tesk
