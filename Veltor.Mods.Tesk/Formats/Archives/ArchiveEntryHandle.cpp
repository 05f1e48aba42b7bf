/*
 * Opens one entry's bytes on demand through the stream slot that the handle shares with its
 * archive. The slot is loaded anew at each call, so once it has been emptied, opening fails and
 * the handle no longer matches another one's source. The owner's token is checked at opening, not
 * when the handle is made.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryHandle.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <utility>

namespace Veltor::Tesk {

ArchiveEntryHandle::ArchiveEntryHandle(std::optional<std::string> name, int64_t length, int64_t offset,
                                       std::shared_ptr<const OpenArchive::StreamSlot> stream, Common::AccessToken owner)
    : stream_(std::move(stream)), name_(std::move(name)), owner_(std::move(owner)), offset_(offset), length_(length) {}

std::unique_ptr<Stream> ArchiveEntryHandle::Open() const {
    // The local pointer keeps the segment object alive through the call, even if the slot is
    // emptied meanwhile.
    const std::shared_ptr<SharedStreamSegment> stream = stream_ != nullptr ? stream_->Stream.load() : nullptr;
    if (stream == nullptr) throw ObjectDisposedError("ArchiveEntryHandle");
    owner_.Check();
    return stream->CreateSubView(offset_, length_);
}

bool ArchiveEntryHandle::SameSource(const ArchiveEntryHandle* a, const ArchiveEntryHandle* b) {
    if (a == nullptr || b == nullptr || a->stream_ == nullptr || b->stream_ == nullptr) return false;
    const std::shared_ptr<SharedStreamSegment> first = a->stream_->Stream.load();
    const std::shared_ptr<SharedStreamSegment> second = b->stream_->Stream.load();
    if (first == nullptr || second == nullptr) return false;
    return first->SameSegment(second.get());
}

bool ArchiveEntryHandle::IsOwnedBy(const Common::AccessToken* token) const noexcept {
    // Nothing here checks that either token is still valid.
    return token != nullptr && token->OwnerId() == owner_.OwnerId();
}

} // namespace Veltor::Tesk
