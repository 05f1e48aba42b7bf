#pragma once

// The list checks' test for a missing item: a null pointer (plain, shared
// or unique) or an empty optional. Any other item is always present.

#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

template <class T>
bool IsNullItem(const T* item) noexcept {
    return item == nullptr;
}

template <class T>
bool IsNullItem(const std::shared_ptr<T>& item) noexcept {
    return item == nullptr;
}

template <class T>
bool IsNullItem(const std::unique_ptr<T>& item) noexcept {
    return item == nullptr;
}

template <class T>
bool IsNullItem(const std::optional<T>& item) noexcept {
    return !item.has_value();
}

template <class T>
bool IsNullItem(const T&) noexcept {
    return false;
}

} // namespace Veltor::Yarv2
