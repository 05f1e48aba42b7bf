/*
 * Presents a header stream and a data stream as one readable, seekable file. The positioning calls
 * and Read go through the joined stream, which is built over the two owned parts. That joined
 * stream also marks the open state: once Close has reset it, CanRead and CanSeek answer false and
 * the other accessors throw through Joined.
 */
#include "Veltor.Mods.Yarv2/Packages/WavClipStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/ConcatenatedReadStream.h"

namespace Veltor::Yarv2 {

WavClipStream::WavClipStream(std::unique_ptr<Stream> header, std::unique_ptr<Stream> data)
    : header_(std::move(header)), data_(std::move(data)) {
    if (header_ == nullptr) throw ArgumentNullError("header");
    if (data_ == nullptr) throw ArgumentNullError("data");
    // Made only after both null tests, since it is given references to the two parts, which must
    // stay in place while it exists.
    joined_ = std::make_unique<ConcatenatedReadStream>(*header_, *data_);
}

WavClipStream::~WavClipStream() {
    try {
        Close();
    } catch (...) {
        // Nothing is left to give the error to.
    }
}

ConcatenatedReadStream& WavClipStream::Joined() const {
    if (joined_ == nullptr) throw ObjectDisposedError("WavClipStream");
    return *joined_;
}

bool WavClipStream::CanRead() const { return joined_ != nullptr && joined_->CanRead(); }
bool WavClipStream::CanSeek() const { return joined_ != nullptr && joined_->CanSeek(); }
int64_t WavClipStream::Length() const { return Joined().Length(); }
int64_t WavClipStream::Position() const { return Joined().Position(); }
void WavClipStream::SetPosition(int64_t position) { Joined().SetPosition(position); }
int64_t WavClipStream::Seek(int64_t offset, SeekOrigin origin) { return Joined().Seek(offset, origin); }

int32_t WavClipStream::Read(std::span<uint8_t> buffer) {
    ConcatenatedReadStream& joined = Joined();
    // The joined stream hands out the rest of the header alone; a caller
    // asking for more gets the clip's bytes right after it.
    int32_t total = joined.Read(buffer);
    // With 44 header bytes left, a request for 100 gets 44 from the first read and up to 56 clip
    // bytes here. A read that gives nothing ends the loop, so a short total is possible at the
    // end.
    while (total > 0 && static_cast<size_t>(total) < buffer.size()) {
        const int32_t more = joined.Read(buffer.subspan(static_cast<size_t>(total)));
        if (more <= 0) break;
        total += more;
    }
    return total;
}

int32_t WavClipStream::ReadByte() {
    uint8_t byte = 0;
    return Read(std::span<uint8_t>(&byte, 1)) == 1 ? byte : -1;
}

void WavClipStream::Close() {
    if (joined_ == nullptr) return;
    // The joined stream goes before the parts it was built over. Moving the parts into locals
    // first means that if closing the header throws, the data stream is still destroyed, and a
    // second Close returns at once.
    joined_.reset();
    std::unique_ptr<Stream> header = std::move(header_);
    std::unique_ptr<Stream> data = std::move(data_);
    header->Close();
    data->Close();
}

} // namespace Veltor::Yarv2
