/*
 * Steps through the archive's entries by index and gives the names of those that are files.
 * begin() hands out the object itself once, on its creating thread, and otherwise a fresh object
 * over the same package. MoveNext prepares the pass at its first step and Advance then looks for
 * the next file.
 */
#include "Veltor.Game/Content/ZipPackageFileNames.h"

#include "Veltor.Game/Content/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ZipPackageFileNames::ZipPackageFileNames(std::shared_ptr<const ZipPackage> package)
    : ZipPackageFileNames(Passkey{}, std::move(package), State::Created) {}

ZipPackageFileNames::ZipPackageFileNames(Passkey, std::shared_ptr<const ZipPackage> package, State state)
    : package_(std::move(package)), state_(state), creatingThread_(std::this_thread::get_id()) {}

PassIterator<ZipPackageFileNames> ZipPackageFileNames::begin() {
    if (state_ == State::Created && creatingThread_ == std::this_thread::get_id()) {
        state_ = State::Ready;
        return PassIterator<ZipPackageFileNames>::Start(this, nullptr);
    }
    return PassIterator<ZipPackageFileNames>::Start(
        nullptr, std::make_unique<ZipPackageFileNames>(Passkey{}, package_, State::Ready));
}

bool ZipPackageFileNames::MoveNext() {
    switch (state_) {
    case State::Ready:
        // A throw while the pass is being prepared leaves it finished rather than ready to start
        // again.
        state_ = State::Finished;
        if (!package_) throw NullReferenceError("The listing has no package.");
        count_ = package_->ArchiveEntryCount();
        next_ = 0;
        state_ = State::InLoop;
        break;
    case State::Suspended: state_ = State::InLoop; break;
    default: return false;
    }
    try {
        return Advance();
    } catch (...) {
        Dispose();
        throw;
    }
}

bool ZipPackageFileNames::Advance() {
    while (next_ < count_) {
        // The index moves on before the entry is looked at, so the next step resumes behind it.
        ZipPackage::ArchiveEntry entry = package_->ArchiveEntryAt(next_++);
        if (!entry.IsFile) continue;
        current_ = std::move(entry.Name);
        state_ = State::Suspended;
        return true;
    }
    Dispose();
    return false;
}

void ZipPackageFileNames::Reset() { throw NotSupportedError("A zip package listing cannot be reset."); }

void ZipPackageFileNames::Dispose() noexcept {
    if (state_ == State::Suspended || state_ == State::InLoop) state_ = State::Finished;
}

ZipPackageFileNames NestedSequence::Create(const ZipPackage& package) {
    // The package must already be owned by a shared_ptr, or shared_from_this throws
    // std::bad_weak_ptr. The listing then keeps it alive.
    return ZipPackageFileNames(package.shared_from_this());
}

} // namespace Veltor
