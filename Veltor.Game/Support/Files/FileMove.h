#pragma once

// Moving a file to a new name without ever replacing a file that is already
// there: the target's existence is tested by the kernel as part of the move,
// so nothing can slip in between a test and the move.

#include <filesystem>

namespace Veltor {

// Moves the file with renameat2(RENAME_NOREPLACE), or, where the file system
// refuses that flag, with MoveFileByLink. An existing target raises
// CodedIoError (IoFailureCode::AlreadyExists) and changes nothing; other
// failures raise CodedIoError or IoError with the system's error number.
void MoveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The fallback: a hard link under the new name (which fails when the name
// exists), then the old name is removed. Both names stay on the same file
// system, as with a rename.
void MoveFileByLink(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace Veltor
