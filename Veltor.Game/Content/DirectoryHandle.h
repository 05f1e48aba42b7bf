#pragma once

// An open directory through which files below it are written and removed
// without ever following a symbolic link: each path component is opened
// relative to its parent with O_NOFOLLOW, files are replaced by renaming a
// fully written and synced temporary file over them (so a crash leaves the
// old file or the new one, never half of one, and a link in the way is
// replaced rather than written through), and links are removed as links.
//
// Failures of the system raise IoError (CodedIoError where the error number
// is one of IoFailureCode) naming the path.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class DirectoryHandle {
public:
    enum class EntryKind { Missing, File, Directory, Link, Other };

    // Opens the directory at the path; the path itself may pass through
    // links (it is the caller's, not content's).
    static DirectoryHandle Open(const std::filesystem::path& path);

    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    ~DirectoryHandle();

    const std::filesystem::path& Path() const noexcept { return path_; }

    // The sub-directory named by the relative components, each opened
    // without following a link; missing ones are created when `create` is
    // set. IoError when a component is a link or no directory (or is missing
    // and not created).
    DirectoryHandle OpenChain(std::span<const std::string> components, bool create) const;
    // What the entry is, not following a link.
    EntryKind Kind(const std::string& name) const;
    // Replaces the file with the bytes (see WriteFileAtomicallyAt). A
    // directory of that name is an IoError.
    void ReplaceFile(const std::string& name, std::span<const uint8_t> bytes) const;
    // Removes the entry: a directory with everything in it (links inside are
    // removed, never followed), anything else as itself. Nothing happens for
    // a missing entry.
    void Remove(const std::string& name) const;

private:
    DirectoryHandle(int fd, std::filesystem::path path) noexcept : fd_(fd), path_(std::move(path)) {}
    [[noreturn]] void ThrowSystem(const std::string& what, const std::string& name, int error) const;
    void RemoveContents() const;

    int fd_ = -1;
    std::filesystem::path path_;
};

} // namespace Veltor
