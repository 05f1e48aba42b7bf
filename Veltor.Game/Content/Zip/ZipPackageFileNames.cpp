/*
 * Walks a zip package's entries by index and yields the names of those that are files. StartPass
 * reads the entry count and Advance moves next_ towards it, so the position lives in the listing
 * and not in the library.
 */
#include "Veltor.Game/Content/Zip/ZipPackageFileNames.h"

#include "Veltor.Game/Content/Zip/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ZipPackageFileNames::ZipPackageFileNames(std::shared_ptr<const ZipPackage> package)
    : ZipPackageFileNames(Passkey{}, std::move(package), State::Created) {}

ZipPackageFileNames::ZipPackageFileNames(Passkey, std::shared_ptr<const ZipPackage> package, State state)
    : FirstPassSequence(state), package_(std::move(package)) {}

std::unique_ptr<ZipPackageFileNames> ZipPackageFileNames::NewPass() const {
    return std::make_unique<ZipPackageFileNames>(Passkey{}, package_, State::Ready);
}

void ZipPackageFileNames::StartPass() {
    if (!package_) throw NullReferenceError("The listing has no package.");
    // Raises NullReferenceError when the archive is already closed; one closed during the pass
    // raises it from ArchiveEntryAt instead.
    count_ = package_->ArchiveEntryCount();
    next_ = 0;
}

bool ZipPackageFileNames::Advance() {
    while (next_ < count_) {
        // The index moves on before the entry is judged, so a skipped directory is not read again.
        ZipPackage::ArchiveEntry entry = package_->ArchiveEntryAt(next_++);
        if (!entry.IsFile) continue;
        current_ = std::move(entry.Name);
        return true;
    }
    return false;
}

ZipPackageFileNames NestedSequence::Create(const ZipPackage& package) {
    // The package must already be held by a shared_ptr, or shared_from_this throws
    // std::bad_weak_ptr. The listing then keeps it alive.
    return ZipPackageFileNames(package.shared_from_this());
}

} // namespace Veltor
