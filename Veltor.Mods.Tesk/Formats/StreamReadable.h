#pragma once

// A record that fills itself from a stream, for callers that read records
// of several kinds through one reference.

namespace Veltor {
class Stream;
}

namespace Veltor::Tesk {

class StreamReadable {
public:
    virtual ~StreamReadable() = default;
    // Reads the record at the stream's position; on an error the record is
    // left as it was.
    virtual void ReadFrom(Stream& stream) = 0;

protected:
    StreamReadable() = default;
    StreamReadable(const StreamReadable&) = default;
    StreamReadable& operator=(const StreamReadable&) = default;
};

} // namespace Veltor::Tesk
