#pragma once

// What the renderer's current-batch rule flushes: a batch that may hold
// vertices not yet drawn.

namespace Veltor {

class FlushableBatch {
public:
    virtual ~FlushableBatch() = default;
    virtual void Flush() = 0;
};

} // namespace Veltor
