#pragma once

// How the importer touches files a user supplied: every file it reads is
// opened once without following a link and without blocking, and must be a
// regular file on that very descriptor; every file it writes is new (never an
// existing file or a link), readable only by the user, and every folder it
// makes likewise. What is to survive a power loss is flushed explicitly
// (SyncFile, SyncDirectory). Failures are IoErrors naming the path.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// What lies at a path, the last component not followed.
enum class PathKind { None, File, Directory, Link, Other };
PathKind KindAtPath(const std::string& path);

// FileNotFoundError when nothing is there; IoError for a link, a FIFO, a
// folder or anything else that is not a regular file.
OwnedDescriptor OpenUserFile(const std::string& path);
// The same for the relative path below the folder open as `folder`, every
// component opened from the one before it without following a link
// (folders on the way, a regular file at the end); errors name `shownPath`.
OwnedDescriptor OpenUserFileBelow(int folder, std::string_view relativePath, const std::string& shownPath);
// The same file as a buffered read stream (65536 bytes).
std::unique_ptr<Stream> OpenUserFileStream(const std::string& path);
// A new file, mode 0600; IoError when anything is already there.
OwnedDescriptor CreateNewFile(const std::string& path);
// Makes the folder (mode 0700) when missing; a link or a file in its place
// is an IoError.
void EnsureDirectory(const std::string& path);
// EnsureDirectory for the folder and every missing folder above it.
void EnsureDirectories(const std::string& path);
// Writes every byte or raises IoError.
void WriteAll(int descriptor, const uint8_t* bytes, std::size_t count, const std::string& path);
// The size of a regular file, not following a link; IoError otherwise.
int64_t RegularFileLength(const std::string& path);
// Flushes an open file's bytes through to the storage device.
void SyncFile(int descriptor, const std::string& path);
// Flushes a folder's entries (its names, not their files) to the device.
void SyncDirectory(const std::string& path);
// SyncDirectory for the folder and every folder below it, deepest first, so
// that a folder is on disk before the one that names it. Links are not
// followed.
void SyncDirectoryTree(const std::string& path);

} // namespace Veltor::Yarv2
