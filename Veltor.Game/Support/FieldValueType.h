#pragma once

// A run-time description of the C++ type of a described field: what kind of
// value it is and, for the generic families (vectors, optionals), how to
// reach its elements without knowing the type at compile time. Typed loading,
// saving and hashing dispatch on this.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Veltor {

class TypeInfo;

enum class ValueKind : uint8_t {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,      // Element is the underlying integer type
    Vector,    // std::vector<Element>
    Optional,  // std::optional<Element>
    Described, // a class or value type with its own TypeInfo (Described)
    Other,     // any other value type; identified by CppType
};

struct FieldValueType {
    ValueKind Kind;
    std::type_index CppType;
    std::size_t Size;
    std::string Name;                      // for messages
    const FieldValueType* Element = nullptr; // Vector, Optional, Enum
    // Described: the value type's own description, looked up when asked for
    // (a class may hold a vector of itself, so it cannot be taken eagerly).
    const TypeInfo& (*DescribedType)() = nullptr;

    // Vector family.
    std::size_t (*Count)(const void* value) = nullptr;
    void (*Resize)(void* value, std::size_t count) = nullptr;
    void* (*At)(void* value, std::size_t index) = nullptr;
    const void* (*AtConst)(const void* value, std::size_t index) = nullptr;

    // Optional family.
    bool (*HasValue)(const void* value) = nullptr;
    void* (*Emplace)(void* value) = nullptr; // engages with a default value
    void (*Reset)(void* value) = nullptr;
    const void* (*Get)(const void* value) = nullptr;

    bool IsInteger() const noexcept { return Kind >= ValueKind::Int8 && Kind <= ValueKind::UInt64; }
};

namespace Detail {

// The C++ name of a type without namespace qualifiers ("WorldLength",
// "vector<int>"), for messages.
std::string DemangledName(const std::type_info& type);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept HasStaticType = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

template <class V>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return ValueKind::Bool;
    else if constexpr (std::is_same_v<V, int8_t>) return ValueKind::Int8;
    else if constexpr (std::is_same_v<V, uint8_t>) return ValueKind::UInt8;
    else if constexpr (std::is_same_v<V, int16_t>) return ValueKind::Int16;
    else if constexpr (std::is_same_v<V, uint16_t>) return ValueKind::UInt16;
    else if constexpr (std::is_same_v<V, int32_t>) return ValueKind::Int32;
    else if constexpr (std::is_same_v<V, uint32_t>) return ValueKind::UInt32;
    else if constexpr (std::is_same_v<V, int64_t>) return ValueKind::Int64;
    else if constexpr (std::is_same_v<V, uint64_t>) return ValueKind::UInt64;
    else if constexpr (std::is_same_v<V, float>) return ValueKind::Float;
    else if constexpr (std::is_same_v<V, double>) return ValueKind::Double;
    else if constexpr (std::is_same_v<V, std::string>) return ValueKind::String;
    else if constexpr (std::is_enum_v<V>) return ValueKind::Enum;
    else if constexpr (IsVector<V>::value) return ValueKind::Vector;
    else if constexpr (IsOptional<V>::value) return ValueKind::Optional;
    else if constexpr (HasStaticType<V>) return ValueKind::Described;
    else return ValueKind::Other;
}

std::string_view BuiltinName(ValueKind kind);

} // namespace Detail

// The description of V, built once per type.
template <class V>
const FieldValueType& FieldValueTypeOf();

template <class V>
const FieldValueType& FieldValueTypeOf() {
    static const FieldValueType description = [] {
        constexpr ValueKind kind = Detail::KindOf<V>();
        FieldValueType d{kind, std::type_index(typeid(V)), sizeof(V), {}};
        if constexpr (kind == ValueKind::Enum) {
            d.Element = &FieldValueTypeOf<std::underlying_type_t<V>>();
            d.Name = Detail::DemangledName(typeid(V));
        } else if constexpr (kind == ValueKind::Vector) {
            using E = typename V::value_type;
            d.Element = &FieldValueTypeOf<E>();
            d.Name = "List<" + d.Element->Name + ">";
            d.Count = [](const void* v) { return static_cast<const V*>(v)->size(); };
            d.Resize = [](void* v, std::size_t n) { static_cast<V*>(v)->resize(n); };
            if constexpr (!std::is_same_v<E, bool>) {
                d.At = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
                d.AtConst = [](const void* v, std::size_t i) -> const void* { return &(*static_cast<const V*>(v))[i]; };
            }
        } else if constexpr (kind == ValueKind::Optional) {
            using E = typename V::value_type;
            d.Element = &FieldValueTypeOf<E>();
            d.Name = d.Element->Name + "?";
            d.HasValue = [](const void* v) { return static_cast<const V*>(v)->has_value(); };
            d.Emplace = [](void* v) -> void* { return &static_cast<V*>(v)->emplace(); };
            d.Reset = [](void* v) { static_cast<V*>(v)->reset(); };
            d.Get = [](const void* v) -> const void* {
                auto* o = static_cast<const V*>(v);
                return o->has_value() ? &**o : nullptr;
            };
        } else if constexpr (kind == ValueKind::Described) {
            d.DescribedType = &V::StaticType;
            d.Name = Detail::DemangledName(typeid(V));
        } else if constexpr (kind == ValueKind::Other) {
            d.Name = Detail::DemangledName(typeid(V));
        } else {
            d.Name = std::string(Detail::BuiltinName(kind));
        }
        return d;
    }();
    return description;
}

} // namespace Veltor
