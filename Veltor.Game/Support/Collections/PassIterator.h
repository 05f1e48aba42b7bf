#pragma once

// The iterator of one pass over a re-enumerable sequence whose objects serve
// as their own first enumerator: it holds the enumerator of the pass (the
// sequence object itself, borrowed, or a fresh one it owns) and disposes it
// when the pass ends or the iterator goes away early.
//
// The enumerator type E has bool MoveNext(), Current() and void Dispose():
//
//     PassIterator<MyNames> MyNames::begin() {
//         if (CanServeAsFirstPass()) return PassIterator<MyNames>::Start(this, nullptr);
//         return PassIterator<MyNames>::Start(nullptr, std::make_unique<MyNames>(...));
//     }

#include "Veltor.Game/Support/Collections/EnumeratorIterator.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Veltor {

template <class E>
class PassIterator {
public:
    using value_type = std::remove_cvref_t<decltype(std::declval<const E&>().Current())>;
    using difference_type = std::ptrdiff_t;

    // Takes `borrowed` or, when it is null, `owned` and steps to the first
    // element.
    static PassIterator Start(E* borrowed, std::unique_ptr<E> owned) {
        PassIterator it;
        it.owned_ = std::move(owned);
        it.enumerator_ = borrowed != nullptr ? borrowed : it.owned_.get();
        ++it;
        return it;
    }

    PassIterator() = default;
    PassIterator(PassIterator&& other) noexcept
        : enumerator_(std::exchange(other.enumerator_, nullptr)), owned_(std::move(other.owned_)) {}
    PassIterator& operator=(PassIterator&& other) noexcept {
        if (this != &other) {
            Finish();
            enumerator_ = std::exchange(other.enumerator_, nullptr);
            owned_ = std::move(other.owned_);
        }
        return *this;
    }
    ~PassIterator() { Finish(); }

    const value_type& operator*() const { return enumerator_->Current(); }
    const value_type* operator->() const { return &enumerator_->Current(); }
    PassIterator& operator++() {
        if (enumerator_ != nullptr && !enumerator_->MoveNext()) Finish();
        return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const PassIterator& it, EnumeratorSentinel) noexcept { return it.enumerator_ == nullptr; }

private:
    void Finish() noexcept {
        if (E* e = std::exchange(enumerator_, nullptr)) e->Dispose();
        owned_.reset();
    }

    E* enumerator_ = nullptr;
    std::unique_ptr<E> owned_;
};

} // namespace Veltor
