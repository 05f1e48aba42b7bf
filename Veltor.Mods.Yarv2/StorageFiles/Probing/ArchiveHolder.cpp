/*
 * Owns an opened archive and translates its entry positions into positions of the shared stream.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ArchiveHolder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

ArchiveHolder::ArchiveHolder(std::shared_ptr<Common::ArchiveIndex> archive, std::shared_ptr<SharedStreamCore> core,
                             int64_t offset, int64_t length)
    : archive_(std::move(archive)), core_(std::move(core)), offset_(offset), length_(length) {
    if (!archive_) throw ArgumentNullError("archive");
    if (!core_) throw ArgumentNullError("core");
}

ArchiveHolder::~ArchiveHolder() { Dispose(); }

Common::ArchiveIndex& ArchiveHolder::Archive() const {
    if (!archive_) throw ObjectDisposedError("ArchiveHolder");
    return *archive_;
}

int64_t ArchiveHolder::EntryOffset(const Common::ArchiveIndexEntry& entry) const {
    const int64_t start = Archive().DataStart() + int64_t{entry.Offset};
    // Comparing with what is left after start avoids adding the entry's length. With length_ 100
    // and start 50, an entry of 50 bytes passes and one of 51 is refused; with offset_ 1000 the
    // result is 1050.
    if (start > length_ || int64_t{entry.Length} > length_ - start)
        throw InvalidDataError(fmt::format("An entry of the archive {} lies outside it.", archive_->Name()));
    return offset_ + start;
}

void ArchiveHolder::Replace(std::shared_ptr<Common::ArchiveIndex> archive) {
    if (!archive) throw ArgumentNullError("archive");
    // The new archive is in place before the old one is disposed.
    std::shared_ptr<Common::ArchiveIndex> old = std::exchange(archive_, std::move(archive));
    if (old) old->Dispose();
}

void ArchiveHolder::Dispose() {
    // Moving leaves archive_ empty, so a second call does nothing and Archive() throws from then
    // on.
    if (std::shared_ptr<Common::ArchiveIndex> archive = std::move(archive_)) archive->Dispose();
}

} // namespace Veltor::Yarv2
