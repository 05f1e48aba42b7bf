#pragma once

// The fixed open flags and modes of the storage root's own files, spelled
// by their macros so that they mean the same on every architecture. Every
// open refuses a final link and is not inherited by a child process; the
// read-write opens never block on a FIFO.

#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>

namespace Veltor::Yarv2 {

// A new file for writing; the open fails when the name is taken.
inline constexpr int32_t OpenFlagsCreateExclusiveWrite = O_WRONLY | O_NOFOLLOW | O_CREAT | O_EXCL | O_CLOEXEC;
// An existing file for reading and writing.
inline constexpr int32_t OpenFlagsExistingReadWrite = O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
// A new file for reading and writing; the open fails when the name is taken.
inline constexpr int32_t OpenFlagsCreateExclusiveReadWrite =
    O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CREAT | O_EXCL | O_CLOEXEC;
// unlinkat's flag for removing a directory.
inline constexpr int32_t RemoveDirectoryFlag = AT_REMOVEDIR;
// Only the owner reads and writes the store's files and enters its folders.
inline constexpr int32_t NewFileMode = S_IRUSR | S_IWUSR;
inline constexpr int32_t NewDirectoryMode = S_IRWXU;

} // namespace Veltor::Yarv2
