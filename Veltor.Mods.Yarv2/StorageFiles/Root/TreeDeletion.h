#pragma once

// Deleting everything inside an open directory, entry by entry, through
// descriptors only. Neither follows a link: a link anywhere in the tree, a
// name that cannot be read as a name, or "." and ".." stop the deletion of
// that directory before anything in it goes, so nothing outside the tree
// and nothing unseen is ever removed. A deletion that stops part-way leaves
// a smaller tree that a later run continues from. The directory itself
// stays, synced.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"

namespace Veltor::Yarv2 {

class StorageRoot;

// Every entry must be a directory (emptied and removed in turn) or a
// regular file with one link.
bool DeleteTreeContents(const StorageRoot& root, int directory);
// For recovery, before any root is open: an entry that cannot be opened is
// unlinked as a file, and files go whatever their link count.
bool DeleteTreeContentsStatic(int directory, const PlatformConstants& constants,
                              const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());

} // namespace Veltor::Yarv2
