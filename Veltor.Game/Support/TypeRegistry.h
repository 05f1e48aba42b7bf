#pragma once

// The table of described classes that content may name by text. The
// application fills it once at start-up by calling each module's
// RegisterTypes(TypeRegistry&) in turn; nothing registers itself.

#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TypeRegistry {
public:
    // Adds a description. Adding the same description twice is harmless; a
    // different description under a name already taken is an
    // InvalidOperationError.
    void Add(const TypeInfo& type);
    template <class T>
    void Add() {
        Add(T::StaticType());
    }

    // The description registered under the name, or null.
    const TypeInfo* Find(std::string_view name) const noexcept;
    // As Find, but a missing name is a KeyNotFoundError.
    const TypeInfo& Get(std::string_view name) const;

    // A new instance of the class registered under the name: KeyNotFoundError
    // for an unknown name, InvalidOperationError when it is not creatable.
    std::unique_ptr<Object> Create(std::string_view name) const;

    // Creates and casts; InvalidCastError when the class is not a T.
    template <class T>
    std::unique_ptr<T> CreateAs(std::string_view name) const {
        static_assert(std::has_virtual_destructor_v<T>, "CreateAs<T>: T must be deletable through T*");
        std::unique_ptr<Object> object = Create(name);
        T* cast = TypeCast<T>(object.get());
        if (cast == nullptr) ThrowNotA(name, T::StaticType());
        object.release();
        return std::unique_ptr<T>(cast);
    }

    // Every registered description, in registration order.
    std::vector<const TypeInfo*> Types() const;
    std::size_t Count() const noexcept { return types_.Count(); }

private:
    [[noreturn]] static void ThrowNotA(std::string_view name, const TypeInfo& wanted);

    OrderedMap<std::string, const TypeInfo*> types_;
};

} // namespace Veltor
