#pragma once

// An unbounded first-in first-out queue for many producers and one consumer.
// Push never blocks and never waits for other producers: it allocates a node
// and links it with one atomic exchange. A producer that has exchanged but not
// yet linked its node hides the nodes behind it for a moment; TryPop then
// reports the queue as empty and the consumer simply tries again later. Each
// producer's items come out in the order it pushed them.
//
// TryPop must only be called by one thread at a time (the consumer, or
// whoever holds the owner's lock).

#include <atomic>
#include <memory>
#include <utility>

namespace Veltor {

template <class T>
class MpscQueue {
public:
    MpscQueue() : head_(std::make_unique<Node>().release()), tail_(head_.load(std::memory_order_relaxed)) {}
    ~MpscQueue() {
        Node* node = tail_;
        while (node != nullptr) {
            std::unique_ptr<Node> owned(node);
            node = node->next.load(std::memory_order_relaxed);
        }
    }
    MpscQueue(const MpscQueue&) = delete;
    MpscQueue& operator=(const MpscQueue&) = delete;

    // Any thread.
    void Push(T value) {
        auto node = std::make_unique<Node>();
        node->value = std::move(value);
        Node* added = node.release();
        Node* previous = head_.exchange(added, std::memory_order_acq_rel);
        previous->next.store(added, std::memory_order_release);
    }

    // The consumer: takes the oldest item; false when none is visible.
    bool TryPop(T& value) {
        Node* next = tail_->next.load(std::memory_order_acquire);
        if (next == nullptr) return false;
        value = std::move(next->value);
        next->value = T{};
        // The old front is the spent placeholder; `next` becomes the new one.
        std::unique_ptr<Node> spent(tail_);
        tail_ = next;
        return true;
    }

private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        T value{};
    };

    // Producers and the consumer work on different ends; keep them on
    // different cache lines.
    alignas(64) std::atomic<Node*> head_;
    alignas(64) Node* tail_;
};

} // namespace Veltor
