#pragma once

// The objects a TypeIndexedSet files under one type, as that type: the set
// reaches each list through the untyped interface, so objects arrive as
// Objects and are converted to T (InvalidCastError, list unchanged, when one
// is not a T). Items() is the live list, never a copy.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Veltor {

class ObjectListBase {
public:
    virtual ~ObjectListBase() = default;
    virtual int32_t Count() const noexcept = 0;
    virtual void Add(Object& object) = 0;
    // Removes the first occurrence; false when the list does not hold it.
    virtual bool Remove(Object& object) = 0;
    // Called once the set is filled: gives back spare capacity.
    virtual void Finish() = 0;
};

template <class T>
class TypedObjectList final : public ObjectListBase {
public:
    const std::vector<T*>& Items() const noexcept { return items_; }
    int32_t Count() const noexcept override { return static_cast<int32_t>(items_.size()); }
    void Add(Object& object) override { items_.push_back(&As(object)); }
    bool Remove(Object& object) override {
        auto found = std::find(items_.begin(), items_.end(), &As(object));
        if (found == items_.end()) return false;
        items_.erase(found);
        return true;
    }
    void Finish() override { items_.shrink_to_fit(); }

private:
    static T& As(Object& object) {
        T* cast = TypeCast<T>(&object);
        if (cast == nullptr)
            throw InvalidCastError("The object of class '" + object.Type().Name() + "' is not a '" +
                                   T::StaticType().Name() + "'.");
        return *cast;
    }
    std::vector<T*> items_;
};

} // namespace Veltor
