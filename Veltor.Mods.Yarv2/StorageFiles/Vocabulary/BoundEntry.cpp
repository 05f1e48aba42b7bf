#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/BoundEntry.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<BoundEntry> BoundEntry::Create(const std::optional<StoredEntry>& entry,
                                               std::unique_ptr<Stream>&& stream) {
    if (!stream) throw ArgumentNullError("stream");
    if (!entry) throw ArgumentNullError("entry");
    if (!stream->CanRead() || !stream->CanSeek())
        throw ArgumentError("A bound entry's stream must be readable and seekable.", "stream");
    if (stream->Position() != 0 || stream->Length() != entry->Size())
        throw ArgumentError("A bound entry's stream must stand at its start and hold exactly the entry's size.",
                            "stream");
    return std::shared_ptr<BoundEntry>(new BoundEntry(*entry, std::move(stream)));
}

BoundEntry::~BoundEntry() { Dispose(); }

std::unique_ptr<Stream> BoundEntry::Exchange() {
    const std::lock_guard lock(mutex_);
    return std::exchange(stream_, nullptr);
}

std::unique_ptr<Stream> BoundEntry::TakeStream() {
    std::unique_ptr<Stream> stream = Exchange();
    if (!stream) throw InvalidOperationError("The bound entry's stream was already taken or closed.");
    return stream;
}

void BoundEntry::Dispose() {
    if (std::unique_ptr<Stream> stream = Exchange()) stream->Close();
}

} // namespace Veltor::Yarv2
