#pragma once

// Equality by identity: two values are equal only when they are the same
// object. The library uses it where one object listed twice must be told
// apart from two equal objects.

#include <cstddef>
#include <functional>
#include <memory>

namespace Veltor::Yarv2 {

struct ReferenceIdentityComparer {
    static bool Equals(const void* left, const void* right) noexcept { return left == right; }
    // An absent value hashes to 0.
    static std::size_t Hash(const void* value) noexcept {
        return value ? std::hash<const void*>{}(value) : std::size_t{0};
    }

    template <typename T>
    bool operator()(const std::shared_ptr<T>& left, const std::shared_ptr<T>& right) const noexcept {
        return Equals(left.get(), right.get());
    }
    template <typename T>
    std::size_t operator()(const std::shared_ptr<T>& value) const noexcept {
        return Hash(value.get());
    }

    // The one shared instance.
    static const ReferenceIdentityComparer& Instance() noexcept {
        static const ReferenceIdentityComparer instance;
        return instance;
    }
};

} // namespace Veltor::Yarv2
