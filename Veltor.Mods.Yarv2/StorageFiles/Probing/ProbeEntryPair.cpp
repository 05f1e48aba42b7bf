/*
 * Holds a stream until it is either handed out once or closed, by Dispose or by the destructor,
 * whichever comes first.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Probing/ProbeEntryPair.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

ProbeEntryPair::ProbeEntryPair(std::unique_ptr<Stream> stream, StoredEntry entry)
    : stream_(std::move(stream)), entry_(std::move(entry)) {
    if (!stream_) throw ArgumentNullError("stream");
}

ProbeEntryPair::~ProbeEntryPair() { Dispose(); }

std::unique_ptr<Stream> ProbeEntryPair::TakeStream() {
    if (taken_ || !stream_) throw InvalidOperationError("The entry's stream was handed out or closed already.");
    taken_ = true;
    return std::move(stream_);
}

void ProbeEntryPair::Dispose() {
    // Moving the stream out first leaves the member null, so a second Dispose does nothing.
    if (std::unique_ptr<Stream> stream = std::move(stream_)) stream->Close();
}

} // namespace Veltor::Yarv2
