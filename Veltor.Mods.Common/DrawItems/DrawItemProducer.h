#pragma once

// A lazy sequence of draw items that the world renderer walks once a
// frame: nothing is computed until it is advanced, and each item is built
// just before it is handed over. The sequence is its own first enumerator:
// the first request from the thread that made it takes the object itself,
// every other request gets a fresh copy over the same captured inputs.
// Items come from Produce, asked with step 0, 1, 2, ... until it answers
// null. Reset is not supported.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace Veltor::Common {

class DrawItemProducer : public std::enable_shared_from_this<DrawItemProducer> {
public:
    static constexpr int32_t NotStarted = -2;
    static constexpr int32_t Started = 0;
    static constexpr int32_t Running = 1;
    static constexpr int32_t Ended = -1;

    virtual ~DrawItemProducer() = default;

    // The producer itself on the first request from its own thread, else a
    // fresh copy; either comes back started.
    std::shared_ptr<DrawItemProducer> GetEnumerator();
    // False (and ended) past the last item.
    bool MoveNext();
    // The item of the last successful MoveNext.
    const RenderablePtr& Current() const noexcept { return current_; }
    // NotSupportedError.
    [[noreturn]] void Reset();
    void Dispose() noexcept;
    int32_t State() const noexcept { return state_; }

    // Every item of a fresh walk, in order.
    std::vector<RenderablePtr> Items();

protected:
    DrawItemProducer() noexcept : thread_(std::this_thread::get_id()) {}
    // Copies take the copying thread as their own and start unwalked.
    DrawItemProducer(const DrawItemProducer&) noexcept;
    DrawItemProducer& operator=(const DrawItemProducer&) = delete;

    // A new producer over the same inputs.
    virtual std::shared_ptr<DrawItemProducer> Fresh() const = 0;
    // Lets go of the inner sequences a walk holds open; Dispose calls it.
    virtual void ReleaseInner() noexcept {}
    // The item at the step, or null when the sequence is over.
    virtual RenderablePtr Produce(int32_t step) = 0;

private:
    std::thread::id thread_;
    int32_t state_ = NotStarted;
    int32_t step_ = 0;
    RenderablePtr current_;
};

// A producer that never yields anything.
class EmptyBoundsProducer final : public DrawItemProducer {
protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override { return std::make_shared<EmptyBoundsProducer>(); }
    RenderablePtr Produce(int32_t) override { return nullptr; }
};

} // namespace Veltor::Common
