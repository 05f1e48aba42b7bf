#pragma once

// The frozen-image layer's list of rectangles, which is always empty: every
// step reports the end, however often it is walked, and the current element
// stays the all-zero rectangle.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"

namespace Veltor {

class EmptyRectSequence {
public:
    using Iterator = EnumeratorIterator<EmptyRectSequence, IntRect>;

    bool MoveNext() noexcept { return false; }
    const IntRect& Current() const noexcept { return current_; }
    bool Ended() const noexcept { return true; }

    Iterator begin() noexcept {
        MoveNext();
        return Iterator(this);
    }
    EnumeratorSentinel end() const noexcept { return {}; }

private:
    IntRect current_{};
};

} // namespace Veltor
