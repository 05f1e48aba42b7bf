#pragma once

// How the content checks open a user's file for reading: a stream the
// caller owns, or nothing when the path does not name a regular file that
// may be read (a directory, a link, a FIFO, a missing file).

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class IReadOpener {
public:
    virtual ~IReadOpener() = default;
    // Null for a refused path; errors the system reports for a file that is
    // there but cannot be read pass through as IoError.
    virtual std::unique_ptr<Stream> OpenRead(std::string_view path) const = 0;

protected:
    IReadOpener() = default;
    IReadOpener(const IReadOpener&) = default;
    IReadOpener& operator=(const IReadOpener&) = default;
};

} // namespace Veltor::Yarv2
