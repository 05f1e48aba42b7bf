#pragma once

// A value that may be absent, as a record: its kind tells which, and
// reading the value of an absent one is refused.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

enum class OptionalKind : int32_t { Present = 0, Absent = 1 };

std::string_view NameOf(OptionalKind value) noexcept;

class OptionalValue {
public:
    // ArgumentNullError for an absent value.
    static std::shared_ptr<const OptionalValue> Some(ObjectRef value);
    static std::shared_ptr<const OptionalValue> None();

    OptionalKind Kind() const noexcept { return kind_; }
    // InvalidOperationError unless Kind is Present.
    const ObjectRef& Value() const;

    // Same kind and the same object.
    bool operator==(const OptionalValue&) const = default;
    std::size_t Hash() const noexcept;
    // Names the value only when it is present, so printing an absent one
    // never raises.
    std::string ToString() const;

private:
    OptionalValue(OptionalKind kind, ObjectRef value) : kind_(kind), value_(std::move(value)) {}

    OptionalKind kind_;
    ObjectRef value_;
};

} // namespace Veltor::Yarv2
