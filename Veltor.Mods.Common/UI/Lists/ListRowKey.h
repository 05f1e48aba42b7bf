#pragma once

// The item a list row stands for, compared as its own type compares: two
// keys are equal when both are empty, or when both hold values of one type
// that compare equal with that type's ==. Shared pointers compare by the
// object they point at, texts and numbers by value; values of different
// types are never equal.

#include <any>
#include <type_traits>
#include <utility>

namespace Veltor::Common {

class ListRowKey {
public:
    ListRowKey() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, ListRowKey>>>
    ListRowKey(T&& value) : value_(std::forward<T>(value)), equals_(&Equals<std::decay_t<T>>) {}

    bool HasValue() const noexcept { return value_.has_value(); }
    const std::any& Value() const noexcept { return value_; }

    friend bool operator==(const ListRowKey& a, const ListRowKey& b) {
        if (!a.value_.has_value() || !b.value_.has_value()) return a.value_.has_value() == b.value_.has_value();
        return a.equals_ == b.equals_ && a.equals_(a.value_, b.value_);
    }

private:
    template <class T>
    static bool Equals(const std::any& a, const std::any& b) {
        return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    }

    std::any value_;
    bool (*equals_)(const std::any&, const std::any&) = nullptr;
};

} // namespace Veltor::Common
