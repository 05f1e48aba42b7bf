#pragma once

// Typed values filed by their types, answered as an entity's inits are: a
// reader gets the value named as it is, else the unnamed one, or the one
// value of a type. The values are inits (ValueInit, FieldsInit, ...); the
// owner is whatever the set was made for, passed on unchanged.

#include "Veltor.Game/Entities/EntityInitLookup.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

namespace Veltor {

class Object;

class TypedValueSet : public EntityInitLookup<TypedValueSet> {
public:
    explicit TypedValueSet(const Object* owner = nullptr) : owner_(owner) {}
    TypedValueSet(const TypedValueSet&) = delete;
    TypedValueSet& operator=(const TypedValueSet&) = delete;

    const Object* Owner() const noexcept { return owner_; }
    TypeIndexedSet& Values() noexcept { return values_; }
    const TypeIndexedSet& InitSet() const noexcept { return values_; }

private:
    const Object* owner_;
    TypeIndexedSet values_;
};

} // namespace Veltor
