#pragma once

// Replacing everything below a storage root so that a stop at any point
// leaves a root that opens, holding either the old tree or a new empty one.
// The root directory is moved whole to a retired name beside it (so the
// stored data go at once), the state file beside it records each step, the
// retired tree is deleted and an empty root made under the old name.
// StateFileRecovery, which opening a root runs first, rolls back or
// finishes a replacement that stopped part-way.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstants.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include <string>

namespace Veltor::Yarv2 {

class StorageRoot;

// The second half, on a root whose replacement under the identifier was
// begun: false, deleting nothing, unless the state file records that
// replacement with the root moved. OperationCanceledError for a cancelled
// token. The root must be opened again afterwards.
bool ReplaceRootFinish(StorageRoot& root, const StorageId& id, const CancellationSource* token,
                       const ProgressReporter& progress);
// True when nothing was left to do or what was left is done; false leaves
// the root unopenable until someone looks at it.
bool StateFileRecovery(int parentDescriptor, const FileStatusRecord& parentStatus, const PlatformConstants& constants,
                       const std::string& rootName,
                       const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix());

} // namespace Veltor::Yarv2
