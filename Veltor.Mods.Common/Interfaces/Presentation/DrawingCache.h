#pragma once

// What the drawing side keeps on a simulation object from one frame to the
// next (a preview it built once): the object holds it and drops it when
// what it showed is gone, without knowing what it is.

namespace Veltor::Common {

class DrawingCache {
public:
    virtual ~DrawingCache() = default;

protected:
    DrawingCache() = default;
    DrawingCache(const DrawingCache&) = default;
    DrawingCache& operator=(const DrawingCache&) = default;
};

} // namespace Veltor::Common
