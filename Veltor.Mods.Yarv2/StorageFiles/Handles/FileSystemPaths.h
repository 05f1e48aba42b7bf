#pragma once

// The checks at the edge between configured paths and the descriptor code:
// which absolute paths a root may be opened on, and which caught errors are
// file-system trouble rather than a fault of the program.

#include <exception>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// The lexically normal form of an absolute path, without a trailing '/'
// (but "/" itself). False, with an empty result, for an empty or relative
// path and for one holding NUL or another control character: a relative
// path is never made full against the working directory, which would make
// the root depend on where the program was started.
bool TryNormaliseAbsolutePath(std::string_view text, std::string& fullPath);

// The core's I/O errors (IoError and every error derived from it) and the
// system's (std::system_error, std::filesystem::filesystem_error among
// them).
bool IsFileSystemError(const std::exception& error) noexcept;

} // namespace Veltor::Yarv2
