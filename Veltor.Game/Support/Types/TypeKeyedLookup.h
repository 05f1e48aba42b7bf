#pragma once

// Objects filed by a type they stand for (one per type): the object filed
// under T, as a T.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <unordered_map>

namespace Veltor {

using TypeKeyedObjects = std::unordered_map<const TypeInfo*, std::shared_ptr<Object>>;

// True and the object filed under T's type; false and null when there is
// none. InvalidCastError when the object filed there is no T.
template <class T>
bool TryGetByType(const TypeKeyedObjects& objects, std::shared_ptr<T>& value) {
    value.reset();
    const auto found = objects.find(&T::StaticType());
    if (found == objects.end()) return false;
    T* cast = TypeCast<T>(found->second.get());
    if (cast == nullptr && found->second != nullptr)
        throw InvalidCastError("The object filed under " + T::StaticType().Name() + " is not one.");
    value = std::shared_ptr<T>(found->second, cast);
    return true;
}

} // namespace Veltor
