#pragma once

// Objects filed under their class, each of its base classes and each of its
// interfaces, so that a lookup by any of those types finds them. Lookups and
// the walk over all objects follow the order of addition.

#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltor {

class TypeIndexedSet {
public:
    TypeIndexedSet() = default;
    TypeIndexedSet(const TypeIndexedSet&) = delete;
    TypeIndexedSet& operator=(const TypeIndexedSet&) = delete;

    // ArgumentNullError for a null object.
    void Add(std::shared_ptr<Object> object);

    // The first object that is a T, or null.
    template <class T>
    T* Get() const {
        const std::vector<std::size_t>* positions = byType_.Find(&T::StaticType());
        return positions == nullptr ? nullptr : TypeCast<T>(items_[positions->front()].get());
    }
    // The first object that is a T; InvalidOperationError naming T when
    // there is none.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (found == nullptr) ThrowMissing(T::StaticType());
        return *found;
    }
    // Every object that is a T.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> result;
        if (const std::vector<std::size_t>* positions = byType_.Find(&T::StaticType()))
            for (std::size_t position : *positions) result.push_back(TypeCast<T>(items_[position].get()));
        return result;
    }

    // Whether any object is filed under the type.
    bool Contains(const TypeInfo& type) const noexcept { return byType_.Find(&type) != nullptr; }

    // Takes out the first occurrence of the object (an object added twice
    // stays once); false when the set does not hold it. Types left without
    // objects drop out of the index.
    bool Remove(const Object& object);

    // Every object, in the order of addition.
    const std::vector<std::shared_ptr<Object>>& Items() const noexcept { return items_; }
    std::size_t Count() const noexcept { return items_.size(); }

private:
    [[noreturn]] static void ThrowMissing(const TypeInfo& type);

    std::vector<std::shared_ptr<Object>> items_;
    OrderedMap<const TypeInfo*, std::vector<std::size_t>> byType_;
};

} // namespace Veltor
