/*
 * Rejects a null stream before asking it for its length, which stays as first read if the stream
 * later grows.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Root/SizedReadStream.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

SizedReadStream::SizedReadStream(std::shared_ptr<Stream> stream) : stream_(std::move(stream)) {
    if (!stream_) throw ArgumentNullError("stream", "A sized read stream needs its stream.");
    length_ = stream_->Length();
}

} // namespace Veltor::Yarv2
