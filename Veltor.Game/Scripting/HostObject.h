#pragma once

#include <any>
#include <memory>
#include <typeindex>

namespace Veltor {

class Object;
struct ScriptHostType;

// An engine value that a script holds: either a boxed copy of a value type
// (a cell, an offset ...) or a pointer to an engine object, which KeepAlive
// keeps alive while scripts can reach it.
struct HostObject {
    const ScriptHostType* Type = nullptr;
    std::any Value;                  // the copy, or the object's pointer (T*)
    void* Pointer = nullptr;         // the object, for engine objects; else the copy inside Value
    Object* AsObject = nullptr;      // the object when it is a described Object
    std::shared_ptr<void> KeepAlive; // may be null

    std::type_index CppType() const;
    // The boxed value of type T, or null for another type.
    template <class T>
    const T* ValueAs() const {
        return std::any_cast<T>(&Value);
    }
};

} // namespace Veltor
