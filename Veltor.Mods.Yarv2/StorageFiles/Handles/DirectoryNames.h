#pragma once

// The names of the module files directly in a directory, read through a
// fresh descriptor of the held directory, so that the listing is of the
// directory the handle was opened on even after it was renamed or replaced.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include <dirent.h>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// What a module file's name ends with. Module names carry the store's
// marker, which the module file checks require.
inline constexpr std::string_view ModuleFileExtension = ".mark";

// The names that end with the extension, in the byte order of their UTF-8
// form; names ending with it in another letter case are none. IoError for
// a directory that cannot be reopened or read, an entry name that is not
// UTF-8, and for a module name in another letter case, one that is not a
// safe name, or two names that differ only in letter case.
std::vector<std::string> ListDirectoryNames(const SharedFileHandle& directory);

// The entry's name: d_name up to its NUL, at most 255 bytes. IoError for an
// empty name or one that is not well-formed UTF-8.
std::string DirectoryEntryName(const dirent& entry);
// The same for the raw bytes of a name.
std::string DirectoryEntryName(std::string_view bytes);

} // namespace Veltor::Yarv2
