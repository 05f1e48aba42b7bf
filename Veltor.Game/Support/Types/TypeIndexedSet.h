#pragma once

// Objects filed under their class, each of its base classes and each of its
// interfaces, so that a lookup by any of those types finds them. Lookups and
// the walk over all objects follow the order of addition.
//
// Two kinds of typed lookup: Get, Require and All take the first or every
// object of a type as it stands; GetSingle, GetOrDefault and AllOf are the
// strict forms, for which two objects under the type asked for are an error
// (GetSingle, GetOrDefault) and the list handed out is the set's own, live
// list of the type (AllOf).

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypedObjectList.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace Veltor {

class TypeIndexedSet {
public:
    TypeIndexedSet() = default;
    TypeIndexedSet(const TypeIndexedSet&) = delete;
    TypeIndexedSet& operator=(const TypeIndexedSet&) = delete;

    // Files the object under each interface of its class, then under its
    // class and each base class. ArgumentNullError for a null object.
    void Add(std::shared_ptr<Object> object);

    // The first object that is a T, or null.
    template <class T>
    T* Get() const {
        const Bucket* bucket = buckets_.Find(&T::StaticType());
        return bucket == nullptr ? nullptr : TypeCast<T>(bucket->Objects.front());
    }
    // The first object that is a T; InvalidOperationError naming T when
    // there is none.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (found == nullptr) ThrowMissing(T::StaticType());
        return *found;
    }
    // Every object that is a T (a copy).
    template <class T>
    std::vector<T*> All() const {
        return AllOf<T>();
    }

    // Whether any object is filed under the type.
    bool Contains(const TypeInfo& type) const noexcept { return buckets_.Find(&type) != nullptr; }
    template <class T>
    bool Contains() const noexcept {
        return Contains(T::StaticType());
    }

    // The one object filed under T. InvalidOperationError naming T when
    // there are several, and, when required, when there is none (null then
    // otherwise).
    template <class T>
    T* GetSingle(bool required) const {
        const Bucket* bucket = buckets_.Find(&T::StaticType());
        if (bucket == nullptr) {
            if (required) ThrowMissing(T::StaticType());
            return nullptr;
        }
        if (bucket->Objects.size() >= 2) ThrowSeveral(T::StaticType());
        return TypeCast<T>(bucket->Objects.front());
    }
    template <class T>
    T* GetOrDefault() const {
        return GetSingle<T>(false);
    }

    // The set's own list of the objects filed under T, in order of
    // addition; it follows later additions and removals. A type without
    // objects gives one shared empty list per T.
    template <class T>
    const std::vector<T*>& AllOf() const {
        const Bucket* bucket = buckets_.Find(&T::StaticType());
        if (bucket == nullptr) {
            static const std::vector<T*> empty;
            return empty;
        }
        if (bucket->Typed == nullptr) {
            auto typed = std::make_unique<TypedObjectList<T>>();
            for (Object* object : bucket->Objects) typed->Add(*object);
            bucket->Typed = std::move(typed);
        }
        auto* typed = dynamic_cast<TypedObjectList<T>*>(bucket->Typed.get());
        if (typed == nullptr) ThrowWrongList(T::StaticType());
        return typed->Items();
    }

    // Takes out the first occurrence of the object (an object added twice
    // stays once); false when the set does not hold it. Types left without
    // objects drop out of the index.
    bool Remove(const Object& object);
    // The same for an object reached through its class or an interface.
    template <class T>
    bool Remove(const T& object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Remove(static_cast<const Object&>(object));
        else
            return Remove(dynamic_cast<const Object&>(object));
    }

    // Gives back the spare capacity of every list, once the set is filled.
    void Finish();

    // Every object, in the order of addition.
    const std::vector<std::shared_ptr<Object>>& Items() const noexcept { return items_; }
    std::size_t Count() const noexcept { return items_.size(); }

private:
    struct Bucket {
        std::vector<Object*> Objects;
        // The typed view of the objects, made by the first AllOf.
        mutable std::unique_ptr<ObjectListBase> Typed;
    };

    void AddToBucket(const TypeInfo& type, Object& object);
    [[noreturn]] static void ThrowMissing(const TypeInfo& type);
    [[noreturn]] static void ThrowSeveral(const TypeInfo& type);
    [[noreturn]] static void ThrowWrongList(const TypeInfo& type);

    std::vector<std::shared_ptr<Object>> items_;
    OrderedMap<const TypeInfo*, Bucket> buckets_;
};

} // namespace Veltor
