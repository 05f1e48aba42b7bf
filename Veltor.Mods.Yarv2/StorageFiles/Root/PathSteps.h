#pragma once

// The small steps of path mode, which has no descriptors of its own to walk
// from: the content check of a file reached by its full path, the sync of a
// held handle, and the test that a name is free for a new file.

#include "Veltor.Mods.Yarv2/StorageFiles/Platform/FileIdentity.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <cstdint>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

// 0 equal; 1 the expected file but other bytes or size; 2 not the expected
// single-link regular file, or it cannot be examined.
int32_t PathVerifyFileContent(const StorageRoot& root, const std::string& path, const FileIdentity& expected,
                              std::span<const uint8_t> bytes);
// Success when the handle is open and its file reaches the disk.
StorageOutcome SyncFileHandle(const StorageRoot& root, int handle);
// True for a missing name and a regular file with one link; false for a
// link, a directory, a hard-linked file and a name that cannot be read.
bool PathIsAbsentOrSingleRegularFile(const StorageRoot& root, const std::string& path);

} // namespace Veltor::Yarv2
