#pragma once

// What the path searches and schedulers ask of a priority queue: add an
// element, test for none, and look at or take the one served first.
// LevelHeap (PriorityHeap) implements it.

namespace Veltor {

template <class T>
class IPriorityQueue {
public:
    virtual ~IPriorityQueue() = default;
    virtual void Add(T item) = 0;
    virtual bool Empty() const = 0;
    // InvalidOperationError when empty.
    virtual const T& Peek() const = 0;
    virtual T Pop() = 0;
};

} // namespace Veltor
