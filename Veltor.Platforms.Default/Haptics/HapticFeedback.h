#pragma once

// Short impact vibrations for the game: a heavy and a medium generator,
// played on the main thread. Impact may be called from any thread and
// returns at once; each call with a positive intensity queues one impact.

#include "Veltor.Platforms.Default/Haptics/ImpactGenerator.h"
#include "Veltor.Platforms.Default/MainThreadQueue.h"

#include <cstdint>
#include <memory>

namespace Veltor::Platforms {

class HapticFeedback {
public:
    static constexpr int32_t HeavyKind = 0;

    // Impacts go to the given queue (the process's main-thread queue when
    // none is given), which must outlive the feedback's queued impacts.
    explicit HapticFeedback(MainThreadQueue* queue = nullptr);

    // Kind 0 plays the heavy generator, any other kind the medium one. The
    // intensity is clamped to [0, 1]; nothing is queued unless it is above
    // 0 (NaN included).
    static void Impact(HapticFeedback& feedback, int32_t kind, float intensity);
    // Releases the heavy generator, then the medium one; queued impacts
    // then play nothing.
    void Dispose();

    std::shared_ptr<ImpactGenerator> Heavy() const { return heavy_; }
    std::shared_ptr<ImpactGenerator> Medium() const { return medium_; }

private:
    MainThreadQueue* queue_;
    std::shared_ptr<ImpactGenerator> heavy_;
    std::shared_ptr<ImpactGenerator> medium_;
};

} // namespace Veltor::Platforms
