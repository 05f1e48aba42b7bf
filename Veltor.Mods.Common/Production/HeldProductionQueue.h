#pragma once

// A production queue held from outside the simulation (a palette, a
// placement mode) across world ticks. The world may take the producing
// entity out, destroy it and let it go between two looks at the queue, so
// the queue is reached only through a weak reference to its entity: Get
// answers it while that entity still lives, is in the world and is not
// destroyed, and null from then on.

#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProductionQueue;

class HeldProductionQueue {
public:
    HeldProductionQueue() noexcept = default;
    // Null for none.
    explicit HeldProductionQueue(ProductionQueue* queue);

    // The queue while its entity is alive in the world; null otherwise.
    ProductionQueue* Get() const noexcept;
    // The queue it was made with, whatever became of it: for comparing
    // only, never to be dereferenced.
    const ProductionQueue* Identity() const noexcept { return queue_; }
    // The producing entity while it lives (in the world or not).
    std::shared_ptr<SimEntity> Producer() const noexcept { return producer_.lock(); }
    bool Empty() const noexcept { return queue_ == nullptr; }

private:
    ProductionQueue* queue_ = nullptr;
    std::weak_ptr<SimEntity> producer_;
};

} // namespace Veltor::Common
