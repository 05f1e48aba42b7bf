#include "Veltor.Mods.Yarv2/StorageValues/Records/OptionalValue.h"

#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::string_view NameOf(OptionalKind value) noexcept {
    switch (value) {
    case OptionalKind::Present: return "Present";
    case OptionalKind::Absent: return "Absent";
    }
    return {};
}

std::shared_ptr<const OptionalValue> OptionalValue::Some(ObjectRef value) {
    if (!value) throw ArgumentNullError("value", "A present optional value needs a value.");
    return std::shared_ptr<const OptionalValue>(new OptionalValue(OptionalKind::Present, std::move(value)));
}

std::shared_ptr<const OptionalValue> OptionalValue::None() {
    return std::shared_ptr<const OptionalValue>(new OptionalValue(OptionalKind::Absent, nullptr));
}

const ObjectRef& OptionalValue::Value() const {
    if (kind_ != OptionalKind::Present) throw InvalidOperationError("An absent optional value has no value.");
    return value_;
}

std::size_t OptionalValue::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("OptionalValue");
    CombineValueHash(seed, static_cast<int32_t>(kind_));
    CombineValueHash(seed, value_.get());
    return seed;
}

std::string OptionalValue::ToString() const {
    if (kind_ != OptionalKind::Present) return fmt::format("OptionalValue {{ Kind = {} }}", NameOf(kind_));
    return fmt::format("OptionalValue {{ Kind = {}, Value = {} }}", NameOf(kind_), fmt::ptr(value_.get()));
}

} // namespace Veltor::Yarv2
