#pragma once

// A run-time description of the C++ type of a described field: what kind of
// value it is and, for the generic families (vectors, sets, maps, optionals,
// flag sets), how to reach its elements without knowing the type at compile
// time. Typed loading, saving and hashing dispatch on this.
//
// Enumerations name their members for loading and saving with a function
// found by argument-dependent lookup next to the enumeration:
//
//     enum class Stance : uint8_t { HoldFire, ReturnFire, Defend };
//     inline std::span<const EnumMember> EnumMembers(Stance) {
//         static constexpr EnumMember members[] = {
//             {Stance::HoldFire, "HoldFire"}, {Stance::ReturnFire, "ReturnFire"}, {Stance::Defend, "Defend"}};
//         return members;
//     }

#include "Veltor.Game/Support/Types/Object.h"

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Veltor {

class TypeInfo;
template <class K, class V, class Hash, class Equal>
class OrderedMap;
template <class TTag>
class FlagSet64;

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
    Set,       // std::set<Element>
    Map,       // OrderedMap<Key, Element>, walked in insertion order
    FlagSet,   // FlagSet64<Tag>
    Described, // a class or value type with its own TypeInfo (Described)
    Other,     // any other value type; identified by CppType
};

// One named member of an enumeration. The value is kept as the bits of the
// underlying type widened to 64 (signed types sign-extended), so comparing
// Bits orders members as their values taken as unsigned numbers.
struct EnumMember {
    uint64_t Bits = 0;
    std::string_view Name;

    constexpr EnumMember() = default;
    template <class E>
    requires std::is_enum_v<E>
    constexpr EnumMember(E value, std::string_view name) : Bits(ToBits(value)), Name(name) {}

    template <class E>
    static constexpr uint64_t ToBits(E value) noexcept {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>)
            return static_cast<uint64_t>(static_cast<int64_t>(static_cast<U>(value)));
        else
            return static_cast<uint64_t>(static_cast<U>(value));
    }
};

struct FieldValueType {
    ValueKind Kind;
    std::type_index CppType;
    std::size_t Size;
    std::string Name;                        // for messages
    const FieldValueType* Element = nullptr; // Vector, Optional, Set, Enum; the value type of a Map
    const FieldValueType* Key = nullptr;     // Map
    // Described: the value type's own description, looked up when asked for
    // (a class may hold a vector of itself, so it cannot be taken eagerly).
    const TypeInfo& (*DescribedType)() = nullptr;

    // A pointer type (Other): the pointee and, when it is described, its
    // description; PointerToBox makes a box holding the pointer from an
    // untyped one, PointerFromBox reads it back (null for another type).
    const std::type_info* Pointee = nullptr;
    const TypeInfo& (*PointeeDescribed)() = nullptr;
    std::any (*PointerToBox)(void* pointer) = nullptr;
    void* (*PointerFromBox)(const std::any& box) = nullptr;
    Object* (*PointerToObject)(void* pointer) = nullptr; // when the pointee derives from Object

    // Every type that can be copied and default-made: a default value in
    // place, and values passed around in a std::any ("boxed"), for
    // conversions that must finish before they touch the target and for
    // replaceable handlers that hand back a value.
    void (*SetDefault)(void* value) = nullptr;
    std::any (*NewBox)() = nullptr;                            // holds a default value
    void* (*BoxAddress)(std::any& box) = nullptr;              // null when the box holds another type
    bool (*TakeFromBox)(void* value, std::any& box) = nullptr; // false when the box holds another type
    std::any (*CopyToBox)(const void* value) = nullptr;        // a box holding a copy of the value

    // The type's own text form (a ToString() member) and conversion from text
    // (a static Parse(std::string_view) member), when it has them.
    std::string (*ToText)(const void* value) = nullptr;
    void (*FromText)(void* value, std::string_view text) = nullptr;

    // Enum family: the declared members (empty when none are declared) and
    // the value as the Bits of EnumMember.
    std::span<const EnumMember> EnumMembers{};
    uint64_t (*GetEnumBits)(const void* value) = nullptr;
    void (*SetEnumBits)(void* value, uint64_t bits) = nullptr;

    // Vector family (At and AtConst are null for std::vector<bool>).
    std::size_t (*Count)(const void* value) = nullptr; // Set and Map too
    void (*Resize)(void* value, std::size_t count) = nullptr;
    void* (*At)(void* value, std::size_t index) = nullptr;
    const void* (*AtConst)(const void* value, std::size_t index) = nullptr;

    // Optional family.
    bool (*HasValue)(const void* value) = nullptr;
    void* (*Emplace)(void* value) = nullptr; // engages with a default value
    void (*Reset)(void* value) = nullptr;
    const void* (*Get)(const void* value) = nullptr;

    // Set and Map families. Elements lists the elements (the keys and
    // values of a map) in iteration order; Insert copies an element and
    // ignores one already present; AddEntry copies a key and a value and
    // raises ArgumentError for a key already present.
    void (*Clear)(void* value) = nullptr;
    std::vector<const void*> (*Elements)(const void* value) = nullptr;
    std::vector<std::pair<const void*, const void*>> (*Entries)(const void* value) = nullptr;
    void (*Insert)(void* value, const void* element) = nullptr;
    void (*AddEntry)(void* value, const void* key, const void* element) = nullptr;
    void (*Reserve)(void* value, std::size_t count) = nullptr;

    // FlagSet family: construction from names (registering new ones) and
    // the names of the set bits.
    void (*SetFromNames)(void* value, std::span<const std::string> names) = nullptr;
    std::vector<std::string> (*Names)(const void* value) = nullptr;

    bool IsInteger() const noexcept { return Kind >= ValueKind::Int8 && Kind <= ValueKind::UInt64; }
};

namespace Detail {

// The C++ name of a type without namespace qualifiers ("WorldLength",
// "vector<int>"), for messages.
std::string DemangledName(const std::type_info& type);
// The full C++ name of a type ("Veltor::WorldLength") from its
// std::type_info::name() (or std::type_index::name()).
std::string QualifiedDemangledName(const char* mangledName);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStdSet : std::false_type {};
template <class T, class C, class A>
struct IsStdSet<std::set<T, C, A>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedMap<OrderedMap<K, V, H, E>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsFlagSet64 : std::false_type {};
template <class Tag>
struct IsFlagSet64<FlagSet64<Tag>> : std::true_type {};

template <class T>
concept HasStaticType = requires {
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasParse = requires(std::string_view text) {
    { T::Parse(text) } -> std::convertible_to<T>;
};

template <class E>
concept HasEnumMembers = std::is_enum_v<E> && requires(E value) {
    { EnumMembers(value) } -> std::convertible_to<std::span<const EnumMember>>;
};

template <class V>
constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return ValueKind::Bool;
    else if constexpr (std::is_same_v<V, int8_t>)
        return ValueKind::Int8;
    else if constexpr (std::is_same_v<V, uint8_t>)
        return ValueKind::UInt8;
    else if constexpr (std::is_same_v<V, int16_t>)
        return ValueKind::Int16;
    else if constexpr (std::is_same_v<V, uint16_t>)
        return ValueKind::UInt16;
    else if constexpr (std::is_same_v<V, int32_t>)
        return ValueKind::Int32;
    else if constexpr (std::is_same_v<V, uint32_t>)
        return ValueKind::UInt32;
    else if constexpr (std::is_same_v<V, int64_t>)
        return ValueKind::Int64;
    else if constexpr (std::is_same_v<V, uint64_t>)
        return ValueKind::UInt64;
    else if constexpr (std::is_same_v<V, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<V, double>)
        return ValueKind::Double;
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_enum_v<V>)
        return ValueKind::Enum;
    else if constexpr (IsVector<V>::value)
        return ValueKind::Vector;
    else if constexpr (IsOptional<V>::value)
        return ValueKind::Optional;
    else if constexpr (IsStdSet<V>::value)
        return ValueKind::Set;
    else if constexpr (IsOrderedMap<V>::value)
        return ValueKind::Map;
    else if constexpr (IsFlagSet64<V>::value)
        return ValueKind::FlagSet;
    else if constexpr (HasStaticType<V>)
        return ValueKind::Described;
    else
        return ValueKind::Other;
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
        if constexpr (std::is_default_constructible_v<V> && std::is_copy_constructible_v<V> &&
                      std::is_move_assignable_v<V>) {
            d.SetDefault = [](void* v) { *static_cast<V*>(v) = V{}; };
            // Made in the box: g++ 12 takes the move of an empty optional's
            // temporary for a read of the value it does not hold.
            d.NewBox = []() { return std::any(std::in_place_type<V>); };
            d.BoxAddress = [](std::any& box) -> void* { return std::any_cast<V>(&box); };
            d.TakeFromBox = [](void* v, std::any& box) {
                V* held = std::any_cast<V>(&box);
                if (held == nullptr) return false;
                *static_cast<V*>(v) = std::move(*held);
                return true;
            };
            d.CopyToBox = [](const void* v) { return std::any(*static_cast<const V*>(v)); };
        }
        if constexpr (Detail::HasToString<V>)
            d.ToText = [](const void* v) -> std::string { return static_cast<const V*>(v)->ToString(); };
        if constexpr (Detail::HasParse<V> && std::is_move_assignable_v<V>)
            d.FromText = [](void* v, std::string_view text) { *static_cast<V*>(v) = V::Parse(text); };

        if constexpr (kind == ValueKind::Enum) {
            using U = std::underlying_type_t<V>;
            d.Element = &FieldValueTypeOf<U>();
            d.Name = Detail::DemangledName(typeid(V));
            if constexpr (Detail::HasEnumMembers<V>) d.EnumMembers = EnumMembers(V{});
            d.GetEnumBits = [](const void* v) { return EnumMember::ToBits(*static_cast<const V*>(v)); };
            d.SetEnumBits = [](void* v, uint64_t bits) { *static_cast<V*>(v) = static_cast<V>(static_cast<U>(bits)); };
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
        } else if constexpr (kind == ValueKind::Set) {
            using E = typename V::value_type;
            d.Element = &FieldValueTypeOf<E>();
            d.Name = "Set<" + d.Element->Name + ">";
            d.Count = [](const void* v) { return static_cast<const V*>(v)->size(); };
            d.Clear = [](void* v) { static_cast<V*>(v)->clear(); };
            d.Elements = [](const void* v) {
                std::vector<const void*> elements;
                for (const E& e : *static_cast<const V*>(v)) elements.push_back(&e);
                return elements;
            };
            d.Insert = [](void* v, const void* e) { static_cast<V*>(v)->insert(*static_cast<const E*>(e)); };
        } else if constexpr (kind == ValueKind::Map) {
            using K = std::remove_const_t<typename V::Entry::first_type>;
            using E = typename V::Entry::second_type;
            d.Key = &FieldValueTypeOf<K>();
            d.Element = &FieldValueTypeOf<E>();
            d.Name = "Dictionary<" + d.Key->Name + ", " + d.Element->Name + ">";
            d.Count = [](const void* v) { return static_cast<const V*>(v)->Count(); };
            d.Clear = [](void* v) { static_cast<V*>(v)->Clear(); };
            d.Reserve = [](void* v, std::size_t n) { static_cast<V*>(v)->Reserve(n); };
            d.Entries = [](const void* v) {
                std::vector<std::pair<const void*, const void*>> entries;
                for (const auto& [key, value] : *static_cast<const V*>(v)) entries.emplace_back(&key, &value);
                return entries;
            };
            d.AddEntry = [](void* v, const void* key, const void* value) {
                static_cast<V*>(v)->Add(*static_cast<const K*>(key), *static_cast<const E*>(value));
            };
        } else if constexpr (kind == ValueKind::FlagSet) {
            d.Name = Detail::DemangledName(typeid(V));
            d.SetFromNames = [](void* v, std::span<const std::string> names) { *static_cast<V*>(v) = V(names); };
            d.Names = [](const void* v) { return static_cast<const V*>(v)->Names(); };
        } else if constexpr (kind == ValueKind::Described) {
            d.DescribedType = &V::StaticType;
            d.Name = Detail::DemangledName(typeid(V));
        } else if constexpr (kind == ValueKind::Other) {
            // A shared object (a compiled expression, say) is named after
            // what it points to.
            if constexpr (Detail::IsSharedPtr<V>::value)
                d.Name = Detail::DemangledName(typeid(typename V::element_type));
            else
                d.Name = Detail::DemangledName(typeid(V));
            if constexpr (std::is_pointer_v<V>) {
                using P = std::remove_cv_t<std::remove_pointer_t<V>>;
                d.Pointee = &typeid(P);
                if constexpr (Detail::HasStaticType<P>) d.PointeeDescribed = &P::StaticType;
                if constexpr (std::is_base_of_v<Object, P>)
                    d.PointerToObject = [](void* pointer) -> Object* { return static_cast<P*>(pointer); };
                d.PointerToBox = [](void* pointer) { return std::any(static_cast<V>(pointer)); };
                d.PointerFromBox = [](const std::any& box) -> void* {
                    const V* held = std::any_cast<V>(&box);
                    return held == nullptr ? nullptr : const_cast<void*>(static_cast<const void*>(*held));
                };
            }
        } else {
            d.Name = std::string(Detail::BuiltinName(kind));
        }
        return d;
    }();
    return description;
}

} // namespace Veltor
