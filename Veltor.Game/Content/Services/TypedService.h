#pragma once

// One service a host registers for loaded content: an object and the type it
// is registered under, which the object must be (or derive from, or
// implement). Equality is identity of both: the same type description and
// the very same object.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>

namespace Veltor {

class TypeInfo;

// Compares objects by identity: equal only when they are the same object;
// the hash is the object's address (0 for null).
struct ReferenceIdentityComparer {
    static int32_t Hash(const void* object) noexcept { return static_cast<int32_t>(std::hash<const void*>{}(object)); }
    std::size_t operator()(const void* object) const noexcept { return std::hash<const void*>{}(object); }
    bool operator()(const void* a, const void* b) const noexcept { return a == b; }
};

struct TypedService {
    // An empty entry (not valid).
    TypedService() = default;
    // ArgumentNullError for a null type or instance; ArgumentError naming
    // "instance" when the instance is not of the type.
    TypedService(const TypeInfo* type, std::shared_ptr<Object> instance);

    // The instance registered under T's type description; T may be a class
    // or an interface that the instance's class implements.
    template <class T, class U>
    static TypedService Create(std::shared_ptr<U> instance) {
        static_assert(std::is_base_of_v<Object, U>, "a service instance is an Object");
        return TypedService(&T::StaticType(), std::shared_ptr<Object>(std::move(instance)));
    }

    // Type and instance present, and the instance of the type.
    bool IsValid() const noexcept;

    friend bool operator==(const TypedService& a, const TypedService& b) noexcept {
        return a.Type == b.Type && a.Instance == b.Instance;
    }

    // The type's identity hash times 397, exclusive-or the instance's, in
    // 32-bit arithmetic.
    int32_t Hash() const noexcept {
        return ReferenceIdentityComparer::Hash(Type) * 397 ^ ReferenceIdentityComparer::Hash(Instance.get());
    }

    const TypeInfo* Type = nullptr;
    std::shared_ptr<Object> Instance;
};

// Disposes the instances that are Disposable, from the last entry to the
// first; every one is tried and the first error is raised at the end.
void DisposeServices(std::span<const TypedService> services);

} // namespace Veltor

template <>
struct std::hash<Veltor::TypedService> {
    std::size_t operator()(const Veltor::TypedService& service) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(service.Hash()));
    }
};
