/*
 * Copies each folder and name of the walk into an item, so that Current can hand out a reference
 * to it until the next MoveNext.
 */
#include "Veltor.Game/Services/MapCachePackageFiles.h"

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

bool MapCachePackageFiles::Enumeration::MoveNext() {
    // Cleared before the walk moves, so Current throws if the walk ends or fails.
    onItem_ = false;
    current_ = Item();
    if (!walk_.MoveNext()) return false;
    current_.Folder = walk_.Folder();
    current_.Name = walk_.Name();
    onItem_ = true;
    return true;
}

const MapCachePackageFiles::Item& MapCachePackageFiles::Enumeration::Current() const {
    if (!onItem_) throw InvalidOperationError("The map package file enumeration is not on an item.");
    return current_;
}

void MapCachePackageFiles::Enumeration::Reset() {
    throw NotSupportedError("A map package file enumeration cannot be reset.");
}

} // namespace Veltor
