/*
 * Turns the folder walk's names into opened packages, moving past names until one opens as a
 * WritableContentPackage, which Current then gives until the next MoveNext.
 */
#include "Veltor.Game/Services/MapCacheNestedPackages.h"

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

bool MapCacheNestedPackages::Enumeration::MoveNext() {
    // Cleared first, so Current throws after the end or a failed open instead of giving the
    // previous package.
    current_.reset();
    while (walk_.MoveNext()) {
        std::shared_ptr<ContentPackage> package = walk_.Folder()->OpenPackage(walk_.Name(), fileSystem_);
        if (package == nullptr) continue;
        // A failed cast leaves package untouched, so it can still be disposed below.
        current_ = std::dynamic_pointer_cast<WritableContentPackage>(package);
        if (current_ != nullptr) return true;
        // Not the kind of package the map folders are: not ours to keep.
        package->Dispose();
    }
    return false;
}

const std::shared_ptr<WritableContentPackage>& MapCacheNestedPackages::Enumeration::Current() const {
    if (current_ == nullptr) throw InvalidOperationError("The nested map package enumeration is not on a package.");
    return current_;
}

void MapCacheNestedPackages::Enumeration::Reset() {
    throw NotSupportedError("A nested map package enumeration cannot be reset.");
}

} // namespace Veltor
