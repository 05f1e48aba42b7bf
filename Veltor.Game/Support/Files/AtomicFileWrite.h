#pragma once

// Replacing a file's contents so that a crash or a full disk never leaves it
// half-written: the bytes go to a fresh temporary file in the same folder,
// are flushed to the disk (fsync), and the temporary file is then renamed
// over the old one, which readers see replaced in one step. The folder is
// flushed as well, so that the rename itself survives a power loss. Every
// file the engine rewrites in place goes through here.
//
// A path that is a symbolic link replaces the file the link points to, and
// the link stays. A file that existed keeps its permission bits; a new one
// gets 0644 (less the process's umask).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

// IoError naming the path when the file cannot be written (the folder is
// missing or not writable, the disk is full, the path is a directory); the
// old file is then unchanged and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// The same for a file that must carry exactly the permission bits `mode`
// (0600 for a secret): the temporary file is created with them, so the
// bytes are never readable by anyone else, whatever the old file allowed.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, uint32_t mode);

// The same for the file `name` (a plain name, without '/') in the folder
// open as `folderFd`, for writers that must not follow links: a link of that
// name is replaced by the new file, its target left alone. `shownPath` names
// the file in errors.
void WriteFileAtomicallyAt(int folderFd, const std::string& name, std::span<const uint8_t> bytes,
                           const std::filesystem::path& shownPath);

} // namespace Veltor
