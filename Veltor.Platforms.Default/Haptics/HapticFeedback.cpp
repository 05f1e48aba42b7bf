#include "Veltor.Platforms.Default/Haptics/HapticFeedback.h"

#include <algorithm>

namespace Veltor::Platforms {

HapticFeedback::HapticFeedback(MainThreadQueue* queue)
    : queue_(queue != nullptr ? queue : &MainThreadQueue::Shared()),
      heavy_(std::make_shared<ImpactGenerator>(ImpactStyle::Heavy)),
      medium_(std::make_shared<ImpactGenerator>(ImpactStyle::Medium)) {}

void HapticFeedback::Impact(HapticFeedback& feedback, int32_t kind, float intensity) {
    // Written so that NaN fails the test below: no comparison holds for it.
    float clamped = intensity;
    if (clamped < 0.0f) clamped = 0.0f;
    if (clamped > 1.0f) clamped = 1.0f;
    if (!(clamped > 0.0f)) return;
    // The generator is chosen now; an impact still queued when the
    // feedback is disposed plays nothing.
    std::weak_ptr<ImpactGenerator> generator = kind == HeavyKind ? feedback.heavy_ : feedback.medium_;
    feedback.queue_->Post([generator, clamped] {
        if (std::shared_ptr<ImpactGenerator> live = generator.lock()) {
            live->Prepare();
            live->ImpactOccurred(clamped);
        }
    });
}

void HapticFeedback::Dispose() {
    heavy_.reset();
    medium_.reset();
}

} // namespace Veltor::Platforms
