/*
 * Keeps one counted reference on a shared stream from construction until Dispose, and opens
 * verifying streams over a fixed window of it.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ArchiveEntryItem.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Reading/VerifyingReadStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

namespace Veltor::Yarv2 {

ArchiveEntryItem::ArchiveEntryItem(std::shared_ptr<SharedStreamCore> core, int64_t offset, int64_t size,
                                   std::string digest)
    : core_(std::move(core)), offset_(offset), size_(size), digest_(std::move(digest)) {
    if (!core_) throw ArgumentNullError("core");
    // Dispose gives this reference back. A null stream throws before it is taken, when no
    // destructor would run to release it.
    core_->AddReference();
}

ArchiveEntryItem::~ArchiveEntryItem() { Dispose(); }

std::unique_ptr<Stream> ArchiveEntryItem::OpenRead() {
    std::shared_ptr<SharedStreamCore> core;
    {
        const std::lock_guard lock(mutex_);
        core = core_;
    }
    if (!core) throw ObjectDisposedError("ArchiveEntryItem");
    core->AddReference();
    auto window = std::make_unique<SharedStreamSubView>(core, offset_, size_);
    return std::make_unique<VerifyingReadStream>(std::move(window), digest_, size_, nullptr);
}

void ArchiveEntryItem::Dispose() {
    // The pointer is moved out under the lock, so of several calls only one finds it and releases
    // the reference; Release itself runs outside the lock.
    std::shared_ptr<SharedStreamCore> core;
    {
        const std::lock_guard lock(mutex_);
        core = std::move(core_);
    }
    if (core) core->Release();
}

} // namespace Veltor::Yarv2
