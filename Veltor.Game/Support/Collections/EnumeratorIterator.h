#pragma once

// The input iterator of an enumerator object, so that range-for can walk any
// class with MoveNext(), Current() and Ended():
//
//     using Iterator = EnumeratorIterator<MyLines, Line>;
//     Iterator begin() { MoveNext(); return Iterator(this); }
//     EnumeratorSentinel end() const noexcept { return {}; }

#include <cstddef>

namespace Veltor {

struct EnumeratorSentinel {};

template <class Owner, class T>
class EnumeratorIterator {
public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    EnumeratorIterator() = default;
    explicit EnumeratorIterator(Owner* owner) : owner_(owner) {}

    const T& operator*() const { return owner_->Current(); }
    const T* operator->() const { return &owner_->Current(); }
    EnumeratorIterator& operator++() {
        owner_->MoveNext();
        return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const EnumeratorIterator& it, EnumeratorSentinel) noexcept {
        return !it.owner_ || it.owner_->Ended();
    }

private:
    Owner* owner_ = nullptr;
};

} // namespace Veltor
