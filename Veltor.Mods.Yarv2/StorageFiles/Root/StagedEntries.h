#pragma once

// The operations on entries that a listing or a probe handed out: moving a
// staged directory to its item's place, removing a staged directory with
// everything in it, and opening the root's marker file. Each holds the
// root's lock for its whole run except OpenRootMarkerStream, whose caller
// holds it. Every file-system condition is the generic failure.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>

namespace Veltor::Yarv2 {

class DescriptorStream;
class EntryHandle;
class StorageRoot;

// Renames the staged directory to the item of the target identifier and
// hands out the item's entry, still open. The staged descriptor is emptied
// once the arguments pass, whatever happens after.
ValueOutcome<std::shared_ptr<EntryDescriptor>> CommitStagedEntry(StorageRoot& root, const EntryHandle* lease,
                                                                 EntryDescriptor* staged, const StorageId& target,
                                                                 const ProgressReporter* progress);
// Deletes a staged lease directory (kind 23) and everything in it.
StorageOutcome RemoveStagedDirectory(StorageRoot& root, const EntryHandle* lease, EntryDescriptor* staged,
                                     const ProgressReporter* progress);
// The caller holds the root's lock.
ValueOutcome<std::shared_ptr<DescriptorStream>> OpenRootMarkerStream(StorageRoot& root);

} // namespace Veltor::Yarv2
