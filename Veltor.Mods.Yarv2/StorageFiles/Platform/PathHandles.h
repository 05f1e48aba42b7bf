#pragma once

// The path-mode helpers of the storage root: resolving its configured path,
// opening a path as a handle, and comparing what a path leads to. They
// answer false or nothing for every file-system condition and never raise
// for one.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/FileIdentity.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PlatformPathPrefix.h"

#include <exception>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

// The configured root's normal form and its canonical form. False, with
// both empty, for an empty or relative path and one holding NUL or another
// control character.
bool TryResolveRootPath(std::string_view path, std::string& fullPath, std::string& canonicalPath);

// The path as the descriptor walks follow it from "/": the table's prefix
// in front of a path in one of its directories (the current table, empty
// on Linux, or the given one).
std::string CanonicalPlatformPath(std::string_view path);
std::string CanonicalPlatformPath(std::string_view path, const PathPrefixTable& table);

// One open of the path with the directory or the file flags of the running
// platform; a closed owner when it fails.
OwnedDescriptor OpenPathHandle(std::string_view path, bool isDirectory);
// The identity of a directory or regular file; false for anything else (a
// FIFO, a device) and when its status cannot be read.
bool HandleIdentityPosix(int descriptor, FileIdentity& identity);
// Whether the path opens as the kind asked for, with its identity.
bool PathHandleIsKind(std::string_view path, bool isDirectory, FileIdentity& identity);
// Whether the path opens as the kind asked for and is the expected file
// (device, file number and kind).
bool PathIdentityMatches(std::string_view path, bool isDirectory, const FileIdentity& expected);

// Whether every prefix of the absolute path, itself included, exists and is
// no link.
bool AncestorsExistWithoutLinks(std::string_view path);
// Whether the path is neither a link nor an existing directory.
bool IsFreeOfLinkAndDirectory(std::string_view path);

// The file-system errors (IsFileSystemError) and the reading errors a
// stream raises at a file's end or for an operation it cannot do.
bool IsHandledFileError(const std::exception& error) noexcept;

} // namespace Veltor::Yarv2
