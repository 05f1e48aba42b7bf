#pragma once

// The creation of one directory below the root, never of the directories
// above it: a tree grows one level at a time. After a creation every check
// runs, so that a made directory is always proved, synced and reported, and
// the first failure is what comes back.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

StorageOutcome DescriptorEnsureDirectory(const StorageRoot& root, const std::string& relativePath,
                                         const CancellationSource* token, bool& created);

} // namespace Veltor::Yarv2
