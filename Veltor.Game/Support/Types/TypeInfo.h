#pragma once

// Run-time type descriptions.
//
// C++ has no reflection, so every class that content names by text, that
// typed loading fills field by field, that the component registry files
// under its bases and interfaces, or whose members enter the synchronisation
// hash, declares a description of itself once, next to the class:
//
//     const TypeInfo& ExampleConfig::StaticType() {
//         static const TypeInfo info = TypeInfo::Describe<ExampleConfig>("ExampleConfig")
//             .Base<ComponentConfig>()
//             .Interface<IExample>()
//             .Field("HP", &ExampleConfig::HP, FieldOptions::RequiredField())
//             .Field("Ammo", &ExampleConfig::Ammo).Synced()
//             .Field("Cells", &ExampleConfig::Cells).FieldMarker<AllowEmptyEntries>()
//             .NonPublicField("cache", &ExampleConfig::cache_)
//             .Property("Name", &ExampleConfig::Name, &ExampleConfig::SetName)
//             .Loader("LoadRange", &ExampleConfig::LoadRange)
//             .Creatable();
//         return info;
//     }
//
// A class that needs values to be built describes its creation constructor
// instead (or as well): a function that builds it, with the names under
// which the object creator finds its arguments (see CreationArguments):
//
//     .Constructor({"world", "config"}, &ExampleComponent::Create)
//
// and a class built from a whole data-tree node describes that function:
//
//     .NodeConstructor(&ExampleSection::FromNode)
//
// Classes whose members scripts call describe their methods, with a name
// and (for optional ones) a default per parameter, and may carry class
// markers, which derived classes inherit:
//
//     .Method("Reveal", &ExampleTable::Reveal, {Param("cells"), Param("radius", 3)})
//     .Marker(ExampleMarker{"text"})
//     .PublicConstructor(&ExampleTable::Make)   // one per parameter list
//
// Synced() marks the member declared just before it (a field, or a getter
// described with Property) as part of the synchronisation hash. The hash
// itself (Simulation/SyncHashFunctions) chooses each member's rule by its
// declared type; a marked member of a type without a rule fails whenever an
// object of its class is hashed.
//
// Interfaces (abstract classes that do not derive from Object) describe
// themselves with TypeInfo::DescribeInterface<I>("IExample"), and may
// describe the methods and properties they declare. A class that implements
// an interface member without offering it as one of its own describes it
// under the qualified name "IExample::Member".
//
// A description is immutable once built. Upcasts to a base or an interface
// are a short scan over pointers and one indirect call: no strings, no
// allocation (see TypeCast).

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <fmt/format.h>

#include <any>
#include <initializer_list>
#include <tuple>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Veltor {

class FieldOptions; // the data-tree loader's and saver's per-field options
class TextNode;     // a data-tree node, handed to static loaders
class TypeInfo;
template <class T>
class TypeInfoBuilder;

enum class TypeKind : uint8_t {
    Class,     // derives from Object
    Interface, // an abstract interface class implemented next to Object
    Value,     // a plain value type (no Object base, no upcasts)
};

// One described data member, in the order its class declares it.
class FieldInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const FieldValueType& ValueType() const noexcept { return *valueType_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    // Whether the member is part of the class's public interface; saving
    // writes non-public members only when they declare options.
    bool IsPublic() const noexcept { return public_; }

    // Options the data-tree loader and saver read; null means their defaults.
    const std::shared_ptr<const FieldOptions>& Options() const noexcept { return options_; }

    // Whether the field carries the marker type M (see FieldMarker).
    template <class M>
    bool HasMarker() const noexcept {
        for (const std::type_index& m : markers_)
            if (m == typeid(M)) return true;
        return false;
    }

    // The member inside an object of the declaring type (or of a value type).
    void* Address(void* object) const { return access_(object, member_); }
    const void* Address(const void* object) const { return access_(const_cast<void*>(object), member_); }

    // The member inside an Object whose class is the declaring type or derives
    // from it. Only for fields of TypeKind::Class types.
    void* Address(Object& object) const { return accessObject_(&object, member_); }
    const void* Address(const Object& object) const { return accessObject_(const_cast<Object*>(&object), member_); }

    // Marked for the synchronisation hash.
    bool IsSynced() const noexcept { return synced_; }

    // Typed access; raises InvalidCastError when V is not the field's type.
    template <class V>
    V& Get(Object& object) const {
        CheckType(typeid(V));
        return *static_cast<V*>(Address(object));
    }
    template <class V>
    const V& Get(const Object& object) const {
        CheckType(typeid(V));
        return *static_cast<const V*>(Address(object));
    }

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;
    using MemberStorage = std::aligned_storage_t<2 * sizeof(void*), alignof(void*)>;

    void CheckType(const std::type_info& type) const;

    std::string name_;
    const FieldValueType* valueType_ = nullptr;
    const TypeInfo* declaringType_ = nullptr; // set when the description is built
    bool public_ = true;
    std::shared_ptr<const FieldOptions> options_;
    std::vector<std::type_index> markers_;
    MemberStorage member_{};
    void* (*access_)(void*, const MemberStorage&) = nullptr;
    void* (*accessObject_)(Object*, const MemberStorage&) = nullptr;
    bool synced_ = false;
};

// One described property: a value reached through a getter (a const member
// function without arguments) and, unless it is read-only, a setter, in the
// order its class declares it.
class PropertyInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const FieldValueType& ValueType() const noexcept { return *valueType_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    bool IsPublic() const noexcept { return public_; }
    bool IsReadOnly() const noexcept { return set_ == nullptr; }

    // `value` points to a value of ValueType(). The Object forms take an
    // Object whose class is the declaring type or derives from it; the
    // pointer forms an object of the declaring type itself. Setting a
    // read-only property is an InvalidOperationError.
    void GetValue(const Object& object, void* value) const { getObject_(&object, getter_, value); }
    void SetValue(Object& object, const void* value) const {
        if (setObject_ == nullptr) ThrowReadOnly();
        setObject_(&object, setter_, value);
    }
    void GetValue(const void* object, void* value) const { get_(object, getter_, value); }
    void SetValue(void* object, const void* value) const {
        if (set_ == nullptr) ThrowReadOnly();
        set_(object, setter_, value);
    }

    // Marked for the synchronisation hash.
    bool IsSynced() const noexcept { return synced_; }

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;
    using MemberStorage = std::aligned_storage_t<2 * sizeof(void*), alignof(void*)>;

    std::string name_;
    const FieldValueType* valueType_ = nullptr;
    const TypeInfo* declaringType_ = nullptr;
    bool public_ = true;
    MemberStorage getter_{};
    MemberStorage setter_{};
    void (*get_)(const void*, const MemberStorage&, void*) = nullptr;
    void (*set_)(void*, const MemberStorage&, const void*) = nullptr;
    void (*getObject_)(const Object*, const MemberStorage&, void*) = nullptr;
    void (*setObject_)(Object*, const MemberStorage&, const void*) = nullptr;
    bool synced_ = false;

    [[noreturn]] void ThrowReadOnly() const;
};

// A static function of a class that builds one value from a whole data-tree
// node; fields name it in their options to be loaded through it.
class StaticLoaderInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const FieldValueType& ValueType() const noexcept { return *valueType_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }

    // Calls the function and stores its result in `value`, a value of
    // ValueType(). Nothing is stored when the function fails.
    void Invoke(const TextNode& node, void* value) const { invoke_(function_, node, value); }

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;

    std::string name_;
    const FieldValueType* valueType_ = nullptr;
    const TypeInfo* declaringType_ = nullptr;
    void (*function_)() = nullptr;
    void (*invoke_)(void (*)(), const TextNode&, void*) = nullptr;
};

// What a method declares of one parameter.
struct ParameterSpec {
    std::string Name;
    std::any Default; // empty for a required parameter
    bool HasDefault = false;
    bool NullDefault = false; // a pointer parameter defaulting to null
};
// A required parameter.
inline ParameterSpec Param(std::string name) { return {std::move(name), {}, false, false}; }
// An optional parameter and its default, of the parameter's own type.
template <class V>
ParameterSpec Param(std::string name, V defaultValue) {
    if constexpr (std::is_null_pointer_v<V>)
        return {std::move(name), {}, true, true};
    else if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<V, std::string>)
        return {std::move(name), std::any(std::string(defaultValue)), true, false};
    else
        return {std::move(name), std::any(std::move(defaultValue)), true, false};
}

class ParameterInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const FieldValueType& ValueType() const noexcept { return *valueType_; }
    bool IsOptional() const noexcept { return optional_; }
    // Taken by non-const reference: the method writes a result into it.
    bool IsOut() const noexcept { return out_; }
    // A box holding the default of an optional parameter (an empty box for a
    // null default).
    const std::any& DefaultValue() const noexcept { return default_; }

private:
    template <class T>
    friend class TypeInfoBuilder;
    std::string name_;
    const FieldValueType* valueType_ = nullptr;
    bool optional_ = false;
    bool out_ = false;
    std::any default_;
};

// One described method, in the order its class declares it. Parameters are
// values, const references or pointers; arguments are passed boxed, one per
// parameter, each holding the parameter's decayed type.
class MethodInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    bool IsPublic() const noexcept { return public_; }
    // Null for a method that returns nothing.
    const FieldValueType* ReturnType() const noexcept { return returnType_; }
    std::span<const ParameterInfo> Parameters() const noexcept { return parameters_; }

    template <class M>
    bool HasMarker() const noexcept {
        for (const std::type_index& m : markers_)
            if (m == typeid(M)) return true;
        return false;
    }

    // Calls the method on an Object whose class is the declaring type or
    // derives from it; the result is boxed (an empty box for no result).
    // ArgumentError for a wrong number of arguments, InvalidCastError for an
    // argument of another type.
    std::any Invoke(Object& target, std::span<std::any> arguments) const;

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;
    using MemberStorage = std::aligned_storage_t<2 * sizeof(void*), alignof(void*)>;

    std::string name_;
    const TypeInfo* declaringType_ = nullptr;
    bool public_ = true;
    const FieldValueType* returnType_ = nullptr;
    std::vector<ParameterInfo> parameters_;
    std::vector<std::type_index> markers_;
    MemberStorage method_{};
    std::any (*invoke_)(const MethodInfo&, Object&, std::span<std::any>) = nullptr;
};

// The members a class declares, in declaration order.
enum class MemberKind : uint8_t { Field, Property, Method };
struct DeclaredMember {
    MemberKind Kind;
    std::size_t Index; // into Fields(), Properties() or Methods()
};

// A marker a class carries, with the marker's own data.
struct ClassMarker {
    std::type_index Type;
    std::any Data;
};

// The creation constructor of a class: the function that builds an object
// from one value per named parameter.
class ConstructorInfo {
public:
    std::span<const std::string> ParameterNames() const noexcept { return names_; }
    // The type each argument is handed as: the parameter's own type, or a
    // pointer for a reference parameter.
    std::span<const std::type_index> ParameterTypes() const noexcept { return types_; }
    // The description of each of those types.
    std::span<const FieldValueType* const> ParameterValueTypes() const noexcept { return valueTypes_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }

    // Builds an object from one value per parameter, in parameter order. A
    // value must hold the parameter's type, or for a reference parameter a
    // (non-null) pointer to it: InvalidCastError (ArgumentNullError for a
    // null pointer) naming the parameter otherwise. ArgumentError when the
    // number of values is wrong.
    std::unique_ptr<Object> Invoke(std::span<const std::any* const> values) const;

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;

    std::vector<std::string> names_;
    std::vector<std::type_index> types_;
    std::vector<const FieldValueType*> valueTypes_;
    const TypeInfo* declaringType_ = nullptr;
    void (*function_)() = nullptr;
    std::unique_ptr<Object> (*invoke_)(const ConstructorInfo&, std::span<const std::any* const>) = nullptr;
};

// Reads the values handed to a creation constructor.
struct ConstructorArgument {
    template <class P>
    using Result = std::conditional_t<std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>,
                                      std::remove_cvref_t<P>&, const std::remove_cvref_t<P>&>;

    template <class P>
    static Result<P> As(const ConstructorInfo& constructor, std::size_t index, const std::any& value) {
        using D = std::remove_cvref_t<P>;
        static_assert(!std::is_rvalue_reference_v<P>, "Constructor: parameters are values or lvalue references");
        constexpr bool mutableReference = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
        if constexpr (!mutableReference) {
            if (const D* held = std::any_cast<D>(&value)) return *held;
        }
        if constexpr (std::is_reference_v<P>) {
            if (D* const* pointer = std::any_cast<D*>(&value)) {
                if (*pointer == nullptr) ThrowNull(constructor, index);
                return **pointer;
            }
            if constexpr (!mutableReference) {
                if (const D* const* pointer = std::any_cast<const D*>(&value)) {
                    if (*pointer == nullptr) ThrowNull(constructor, index);
                    return **pointer;
                }
            }
        }
        ThrowWrongType(constructor, index, typeid(D), value.type());
    }

    [[noreturn]] static void ThrowNull(const ConstructorInfo& constructor, std::size_t index);
    [[noreturn]] static void ThrowWrongType(const ConstructorInfo& constructor, std::size_t index,
                                            const std::type_info& wanted, const std::type_info& held);
};

namespace Detail {
template <class F>
struct GetterTraits;
template <class R, class C>
struct GetterTraits<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class R, class C>
struct GetterTraits<R (C::*)() const noexcept> : GetterTraits<R (C::*)() const> {};

template <class F>
struct SetterTraits;
template <class P, class C>
struct SetterTraits<void (C::*)(P)> {
    using Class = C;
    using Value = std::remove_cvref_t<P>;
};
template <class P, class C>
struct SetterTraits<void (C::*)(P) noexcept> : SetterTraits<void (C::*)(P)> {};

template <class F>
struct MethodTraits;
template <class R, class C, class... P>
struct MethodTraits<R (C::*)(P...)> {
    using Class = C;
    using Result = R;
    using Parameters = std::tuple<P...>;
};
template <class R, class C, class... P>
struct MethodTraits<R (C::*)(P...) const> : MethodTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MethodTraits<R (C::*)(P...) noexcept> : MethodTraits<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MethodTraits<R (C::*)(P...) const noexcept> : MethodTraits<R (C::*)(P...)> {};

[[noreturn]] void ThrowWrongArgument(const std::string& method, const TypeInfo& type, std::size_t index,
                                     const std::type_info& wanted, const std::type_info& held);
[[noreturn]] void ThrowNotImplementing(const std::string& method, const TypeInfo& interfaceType,
                                       const TypeInfo& targetType);
} // namespace Detail

// An ancestor of a class (a base class or an interface) with the upcast from
// the Object subobject of an instance to that ancestor.
struct TypeAncestor {
    const TypeInfo* Type;
    void* (*Upcast)(Object* object);
};

class TypeInfo {
public:
    template <class T>
    static TypeInfoBuilder<T> Describe(std::string name);
    template <class I>
    static TypeInfoBuilder<I> DescribeInterface(std::string name);

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    TypeInfo(TypeInfo&&) = delete;

    const std::string& Name() const noexcept { return name_; }
    TypeKind Kind() const noexcept { return kind_; }
    std::type_index CppType() const noexcept { return cppType_; }

    // The direct base class, or null.
    const TypeInfo* BaseType() const noexcept { return base_; }

    // Every base class from the nearest to the root (this type not included).
    std::span<const TypeAncestor> BaseClasses() const noexcept { return {ancestors_.data(), baseCount_}; }
    // Every interface: those declared here first, then those of the bases.
    std::span<const TypeAncestor> Interfaces() const noexcept {
        return {ancestors_.data() + baseCount_, ancestors_.size() - baseCount_};
    }

    // This type followed by each of its base classes, most derived first.
    class BaseChainRange;
    BaseChainRange BaseChain() const noexcept;

    // Whether this type is `other`, derives from it or implements it.
    bool Is(const TypeInfo& other) const noexcept;

    // The pointer to `target` inside `object`, whose most-derived type must
    // be this type; null when this type neither is nor derives from nor
    // implements `target`.
    void* Upcast(const TypeInfo& target, Object* object) const noexcept {
        if (&target == this) return object == nullptr ? nullptr : upcastSelf_(object);
        for (const TypeAncestor& a : ancestors_)
            if (a.Type == &target) return a.Upcast(object);
        return nullptr;
    }

    // The fields this class declares, in declaration order.
    std::span<const FieldInfo> Fields() const noexcept { return fields_; }
    // This class's fields followed by those of each base class, nearest first.
    std::vector<const FieldInfo*> AllFields() const;
    // A field of this class or a base by name, or null.
    const FieldInfo* FindField(std::string_view name) const noexcept;

    // The properties this class declares, in declaration order.
    std::span<const PropertyInfo> Properties() const noexcept { return properties_; }
    // This class's properties followed by those of each base class, nearest
    // first.
    std::vector<const PropertyInfo*> AllProperties() const;
    // A property of this class or a base by name, or null.
    const PropertyInfo* FindProperty(std::string_view name) const noexcept;

    // The methods this class declares, in declaration order.
    std::span<const MethodInfo> Methods() const noexcept { return methods_; }
    // Fields, properties and methods as this class declares them, in order.
    std::span<const DeclaredMember> DeclaredMembers() const noexcept { return members_; }

    // The markers of type M on this class, then on each base class, nearest
    // first.
    template <class M>
    std::vector<const M*> MarkersOf() const;
    template <class M>
    bool HasMarker() const {
        return !MarkersOf<M>().empty();
    }

    // The public constructors (the creation constructor first, when there
    // is one); a constructor whose parameter types are exactly these, or null.
    std::vector<const ConstructorInfo*> Constructors() const;
    const ConstructorInfo* FindConstructor(std::span<const std::type_index> argumentTypes) const;

    // The static loaders this class declares.
    std::span<const StaticLoaderInfo> Loaders() const noexcept { return loaders_; }
    // A static loader of this class or a base by name, or null.
    const StaticLoaderInfo* FindLoader(std::string_view name) const noexcept;

    bool IsCreatable() const noexcept { return factory_ != nullptr; }
    // A new default instance; InvalidOperationError when not creatable.
    std::unique_ptr<Object> Create() const;

    // The creation constructor, or null.
    const ConstructorInfo* CreationConstructor() const noexcept {
        return constructor_.invoke_ == nullptr ? nullptr : &constructor_;
    }

    // Whether the class is built from a whole data-tree node.
    bool HasNodeConstructor() const noexcept { return nodeInvoke_ != nullptr; }
    // A new instance built from the node; InvalidOperationError without a
    // node constructor.
    std::unique_ptr<Object> CreateFromNode(const TextNode& node) const;

private:
    template <class T>
    friend class TypeInfoBuilder;
    TypeInfo() = default;
    // Flattens the ancestors once the builder has declared everything.
    void Finish(std::vector<TypeAncestor>& ownInterfaces);

    std::string name_;
    TypeKind kind_ = TypeKind::Class;
    std::type_index cppType_ = typeid(void);
    const TypeInfo* base_ = nullptr;
    std::vector<TypeAncestor> ancestors_; // base classes, then interfaces
    std::size_t baseCount_ = 0;
    void* (*upcastSelf_)(Object*) = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<PropertyInfo> properties_;
    std::vector<StaticLoaderInfo> loaders_;
    std::vector<MethodInfo> methods_;
    std::vector<DeclaredMember> members_;
    std::vector<ClassMarker> markers_;
    std::vector<std::unique_ptr<ConstructorInfo>> publicConstructors_;
    std::unique_ptr<Object> (*factory_)() = nullptr;
    ConstructorInfo constructor_;
    void (*nodeFunction_)() = nullptr;
    std::unique_ptr<Object> (*nodeInvoke_)(void (*)(), const TextNode&) = nullptr;
};

class TypeInfo::BaseChainRange {
public:
    class Iterator {
    public:
        using value_type = const TypeInfo*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const TypeInfo* t) : t_(t) {}
        const TypeInfo& operator*() const { return *t_; }
        const TypeInfo* operator->() const { return t_; }
        Iterator& operator++() {
            t_ = t_->BaseType();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const TypeInfo* t_ = nullptr;
    };
    explicit BaseChainRange(const TypeInfo* first) : first_(first) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(); }

private:
    const TypeInfo* first_;
};

inline TypeInfo::BaseChainRange TypeInfo::BaseChain() const noexcept { return BaseChainRange(this); }

template <class M>
std::vector<const M*> TypeInfo::MarkersOf() const {
    std::vector<const M*> found;
    for (const TypeInfo& t : BaseChain())
        for (const ClassMarker& m : t.markers_)
            if (m.Type == typeid(M)) found.push_back(std::any_cast<M>(&m.Data));
    return found;
}

// Builds a TypeInfo; converts to it once complete (see the example at the top).
template <class T>
class TypeInfoBuilder {
public:
    TypeInfoBuilder(std::string name, TypeKind kind) : info_(new TypeInfo()) {
        info_->name_ = std::move(name);
        info_->kind_ = kind;
        info_->cppType_ = typeid(T);
        if constexpr (std::is_base_of_v<Object, T>) {
            info_->upcastSelf_ = [](Object* o) -> void* { return static_cast<T*>(o); };
        } else if (kind == TypeKind::Interface) {
            info_->upcastSelf_ = nullptr; // interfaces are reached from the implementing class
        }
    }

    // The direct base class; it must be described itself.
    template <class B>
    TypeInfoBuilder&& Base() && {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: T must derive from B");
        static_assert(std::is_base_of_v<Object, B>, "Base<B>: B must derive from Object");
        const TypeInfo& base = B::StaticType();
        if (info_->base_ != nullptr)
            throw InvalidOperationError("type '" + info_->name_ + "' already has a base class");
        info_->base_ = &base;
        return std::move(*this);
    }

    // An interface this class implements (besides those of its bases).
    template <class I>
    TypeInfoBuilder&& Interface() && {
        static_assert(std::is_base_of_v<I, T>, "Interface<I>: T must implement I");
        static_assert(std::is_base_of_v<Object, T>, "Interface<I>: only classes derived from Object");
        interfaces_.push_back(
            {&I::StaticType(), [](Object* o) -> void* { return static_cast<I*>(static_cast<T*>(o)); }});
        return std::move(*this);
    }

    // A public data member, in declaration order, with its options (null
    // for the defaults).
    template <class V, class C>
    TypeInfoBuilder&& Field(std::string name, V C::*member, std::shared_ptr<const FieldOptions> options = nullptr) && {
        AddField(std::move(name), member, std::move(options), true);
        return std::move(*this);
    }
    // A private or protected data member, in declaration order.
    template <class V, class C>
    TypeInfoBuilder&& NonPublicField(std::string name, V C::*member,
                                     std::shared_ptr<const FieldOptions> options = nullptr) && {
        AddField(std::move(name), member, std::move(options), false);
        return std::move(*this);
    }

    // Marks the field declared last with the marker type M, which the
    // field's users test with FieldInfo::HasMarker<M>().
    template <class M>
    TypeInfoBuilder&& FieldMarker() && {
        if (info_->fields_.empty()) throw InvalidOperationError("type '" + info_->name_ + "' has no field to mark");
        info_->fields_.back().markers_.emplace_back(typeid(M));
        return std::move(*this);
    }

    // A property with its getter (R (T::*)() const) and setter
    // (void (T::*)(P)), in declaration order; without a setter it is
    // read-only.
    template <class G, class S>
    TypeInfoBuilder&& Property(std::string name, G getter, S setter) && {
        AddProperty(std::move(name), getter, setter, true);
        return std::move(*this);
    }
    template <class G>
    TypeInfoBuilder&& Property(std::string name, G getter) && {
        AddProperty(std::move(name), getter, nullptr, true);
        return std::move(*this);
    }
    template <class G, class S>
    TypeInfoBuilder&& NonPublicProperty(std::string name, G getter, S setter) && {
        AddProperty(std::move(name), getter, setter, false);
        return std::move(*this);
    }

    // Marks the member declared just before as part of the synchronisation
    // hash. InvalidOperationError when there is none.
    TypeInfoBuilder&& Synced() && {
        static_assert(std::is_base_of_v<Object, T>, "Synced: only members of classes derived from Object");
        if (lastMember_ == LastMember::Field) {
            info_->fields_.back().synced_ = true;
        } else if (lastMember_ == LastMember::Property) {
            info_->properties_.back().synced_ = true;
        } else {
            throw InvalidOperationError("Synced() in the description of '" + info_->name_ + "' follows no member");
        }
        return std::move(*this);
    }

    // A static function V (*)(const TextNode&) that fields may name as their
    // loader.
    template <class V>
    TypeInfoBuilder&& Loader(std::string name, V (*function)(const TextNode&)) && {
        StaticLoaderInfo l;
        l.name_ = std::move(name);
        l.valueType_ = &FieldValueTypeOf<V>();
        l.function_ = reinterpret_cast<void (*)()>(function);
        l.invoke_ = [](void (*f)(), const TextNode& node, void* value) {
            *static_cast<V*>(value) = reinterpret_cast<V (*)(const TextNode&)>(f)(node);
        };
        info_->loaders_.push_back(std::move(l));
        return std::move(*this);
    }

    // The class can be created by name with its default constructor.
    TypeInfoBuilder&& Creatable() && {
        static_assert(std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "Creatable: T must be a concrete, default-constructible Object");
        info_->factory_ = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        return std::move(*this);
    }

    // The class is created by name through this factory.
    TypeInfoBuilder&& Factory(std::unique_ptr<Object> (*factory)()) && {
        info_->factory_ = factory;
        return std::move(*this);
    }

    // The creation constructor: a function building the class from its
    // parameters, with one name per parameter. A class has one at most.
    template <std::size_t N, class R, class... P>
    TypeInfoBuilder&& Constructor(const std::string_view (&names)[N], R (*factory)(P...)) && {
        static_assert(N == sizeof...(P), "Constructor: one name per parameter");
        static_assert(std::is_base_of_v<Object, T>, "Constructor: only classes derived from Object");
        static_assert(std::is_convertible_v<R, std::unique_ptr<Object>>,
                      "Constructor: the function returns a std::unique_ptr to the object");
        ConstructorInfo& c = info_->constructor_;
        if (c.invoke_ != nullptr)
            throw InvalidOperationError("type '" + info_->name_ + "' has more than one creation constructor");
        c.names_.assign(std::begin(names), std::end(names));
        c.types_ = {ArgumentTypeOf<P>()...};
        c.valueTypes_ = {&ArgumentValueTypeOf<P>()...};
        c.function_ = reinterpret_cast<void (*)()>(factory);
        c.invoke_ = &InvokeConstructor<R, P...>;
        return std::move(*this);
    }

    // A further public constructor, told apart from the others by its
    // parameter types (ConstructorInfo::ParameterTypes).
    template <class R, class... P>
    TypeInfoBuilder&& PublicConstructor(R (*factory)(P...)) && {
        static_assert(std::is_base_of_v<Object, T>, "PublicConstructor: only classes derived from Object");
        static_assert(std::is_convertible_v<R, std::unique_ptr<Object>>,
                      "PublicConstructor: the function returns a std::unique_ptr to the object");
        auto c = std::make_unique<ConstructorInfo>();
        for (std::size_t i = 0; i < sizeof...(P); ++i) c->names_.push_back("arg" + std::to_string(i));
        c->types_ = {ArgumentTypeOf<P>()...};
        c->valueTypes_ = {&ArgumentValueTypeOf<P>()...};
        c->function_ = reinterpret_cast<void (*)()>(factory);
        c->invoke_ = &InvokeConstructor<R, P...>;
        info_->publicConstructors_.push_back(std::move(c));
        return std::move(*this);
    }

    // A public method with one ParameterSpec per parameter, in order.
    template <class M>
    TypeInfoBuilder&& Method(std::string name, M method, std::initializer_list<ParameterSpec> parameters = {}) && {
        AddMethod(std::move(name), method, parameters, true);
        return std::move(*this);
    }
    template <class M>
    TypeInfoBuilder&& NonPublicMethod(std::string name, M method,
                                      std::initializer_list<ParameterSpec> parameters = {}) && {
        AddMethod(std::move(name), method, parameters, false);
        return std::move(*this);
    }
    // Marks the method declared last with the marker type M.
    template <class M>
    TypeInfoBuilder&& MethodMarker() && {
        if (info_->methods_.empty()) throw InvalidOperationError("type '" + info_->name_ + "' has no method to mark");
        info_->methods_.back().markers_.emplace_back(typeid(M));
        return std::move(*this);
    }

    // A marker on the class, with its data; classes derived from this one
    // carry it too.
    template <class M>
    TypeInfoBuilder&& Marker(M marker = M{}) && {
        info_->markers_.push_back({typeid(M), std::any(std::move(marker))});
        return std::move(*this);
    }

    // The class is built from a whole data-tree node by this function.
    template <class R>
    TypeInfoBuilder&& NodeConstructor(R (*factory)(const TextNode&)) && {
        static_assert(std::is_base_of_v<Object, T>, "NodeConstructor: only classes derived from Object");
        static_assert(std::is_same_v<R, std::unique_ptr<T>>,
                      "NodeConstructor: the function returns a std::unique_ptr<T>");
        info_->nodeFunction_ = reinterpret_cast<void (*)()>(factory);
        info_->nodeInvoke_ = [](void (*f)(), const TextNode& node) -> std::unique_ptr<Object> {
            return reinterpret_cast<R (*)(const TextNode&)>(f)(node);
        };
        return std::move(*this);
    }

    // Completes the description. The TypeInfo lives in the caller's static.
    operator const TypeInfo&() && { return Finish(); }

private:
    const TypeInfo& Finish();

    template <class V, class C>
    void AddField(std::string name, V C::*member, std::shared_ptr<const FieldOptions> options, bool isPublic) {
        static_assert(std::is_same_v<C, T>, "Field: the member must be declared by the described class");
        FieldInfo f;
        f.name_ = std::move(name);
        f.valueType_ = &FieldValueTypeOf<V>();
        f.public_ = isPublic;
        f.options_ = std::move(options);
        static_assert(sizeof(member) <= sizeof(FieldInfo::MemberStorage));
        std::memcpy(&f.member_, &member, sizeof(member));
        f.access_ = [](void* object, const FieldInfo::MemberStorage& storage) -> void* {
            V C::*m;
            std::memcpy(&m, &storage, sizeof(m));
            return &(static_cast<C*>(object)->*m);
        };
        if constexpr (std::is_base_of_v<Object, C>) {
            f.accessObject_ = [](Object* object, const FieldInfo::MemberStorage& storage) -> void* {
                V C::*m;
                std::memcpy(&m, &storage, sizeof(m));
                return &(static_cast<C*>(object)->*m);
            };
        }
        info_->members_.push_back({MemberKind::Field, info_->fields_.size()});
        info_->fields_.push_back(std::move(f));
        lastMember_ = LastMember::Field;
    }

    template <class G, class S>
    void AddProperty(std::string name, G getter, S setter, bool isPublic) {
        using C = typename Detail::GetterTraits<G>::Class;
        using V = typename Detail::GetterTraits<G>::Value;
        constexpr bool hasSetter = !std::is_same_v<S, std::nullptr_t>;
        static_assert(std::is_same_v<C, T>, "Property: the getter must be a member of the described class");
        using Storage = PropertyInfo::MemberStorage;
        static_assert(sizeof(G) <= sizeof(Storage));
        PropertyInfo p;
        p.name_ = std::move(name);
        p.valueType_ = &FieldValueTypeOf<V>();
        p.public_ = isPublic;
        std::memcpy(&p.getter_, &getter, sizeof(getter));
        // The thunks of the Object forms cast to the class and share those of
        // the pointer forms.
        static constexpr auto get = [](const void* object, const Storage& storage, void* value) {
            G g;
            std::memcpy(&g, &storage, sizeof(g));
            *static_cast<V*>(value) = (static_cast<const C*>(object)->*g)();
        };
        p.get_ = get;
        if constexpr (std::is_base_of_v<Object, C>) {
            p.getObject_ = [](const Object* object, const Storage& storage, void* value) {
                get(static_cast<const C*>(object), storage, value);
            };
        }
        if constexpr (hasSetter) {
            static_assert(std::is_same_v<typename Detail::SetterTraits<S>::Class, T>,
                          "Property: the setter must be a member of the described class");
            static_assert(std::is_same_v<typename Detail::SetterTraits<S>::Value, V>,
                          "Property: the getter and setter must take the same value type");
            static_assert(sizeof(S) <= sizeof(Storage));
            std::memcpy(&p.setter_, &setter, sizeof(setter));
            static constexpr auto set = [](void* object, const Storage& storage, const void* value) {
                S s;
                std::memcpy(&s, &storage, sizeof(s));
                (static_cast<C*>(object)->*s)(*static_cast<const V*>(value));
            };
            p.set_ = set;
            if constexpr (std::is_base_of_v<Object, C>) {
                p.setObject_ = [](Object* object, const Storage& storage, const void* value) {
                    set(static_cast<C*>(object), storage, value);
                };
            }
        }
        info_->members_.push_back({MemberKind::Property, info_->properties_.size()});
        info_->properties_.push_back(std::move(p));
        lastMember_ = LastMember::Property;
    }

    template <class R, class... P>
    static std::unique_ptr<Object> InvokeConstructor(const ConstructorInfo& self,
                                                     std::span<const std::any* const> values) {
        auto f = reinterpret_cast<R (*)(P...)>(self.function_);
        return [&]<std::size_t... I>(std::index_sequence<I...>)->std::unique_ptr<Object> {
            return f(ConstructorArgument::As<P>(self, I, *values[I])...);
        }
        (std::index_sequence_for<P...>());
    }

    template <class P>
    static std::type_index ArgumentTypeOf() {
        if constexpr (std::is_reference_v<P>)
            return typeid(std::remove_cvref_t<P>*);
        else
            return typeid(std::remove_cv_t<P>);
    }
    template <class P>
    static const FieldValueType& ArgumentValueTypeOf() {
        if constexpr (std::is_reference_v<P>)
            return FieldValueTypeOf<std::remove_cvref_t<P>*>();
        else
            return FieldValueTypeOf<std::remove_cv_t<P>>();
    }

    template <class M>
    void AddMethod(std::string name, M method, std::initializer_list<ParameterSpec> specs, bool isPublic) {
        using Traits = Detail::MethodTraits<M>;
        using C = typename Traits::Class;
        static_assert(std::is_same_v<C, T>, "Method: the method must be a member of the described class");
        using Storage = MethodInfo::MemberStorage;
        static_assert(sizeof(M) <= sizeof(Storage));
        MethodInfo m;
        m.name_ = std::move(name);
        m.public_ = isPublic;
        if constexpr (!std::is_void_v<typename Traits::Result>)
            m.returnType_ = &FieldValueTypeOf<std::remove_cvref_t<typename Traits::Result>>();
        constexpr std::size_t n = std::tuple_size_v<typename Traits::Parameters>;
        if (specs.size() != n)
            throw InvalidOperationError(fmt::format("method '{}' of '{}' takes {} parameters but {} are named", m.name_,
                                                    info_->name_, n, specs.size()));
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (AddParameter<std::remove_cvref_t<std::tuple_element_t<I, typename Traits::Parameters>>>(
                 m, *(specs.begin() + I), IsOutParameter<std::tuple_element_t<I, typename Traits::Parameters>>),
             ...);
        }
        (std::make_index_sequence<n>());
        std::memcpy(&m.method_, &method, sizeof(method));
        m.invoke_ = [](const MethodInfo& self, Object& target, std::span<std::any> args) -> std::any {
            M f;
            std::memcpy(&f, &self.method_, sizeof(f));
            C& object = MethodTarget<C>(self, target);
            return [&]<std::size_t... I>(std::index_sequence<I...>)->std::any {
                if constexpr (std::is_void_v<typename Traits::Result>) {
                    (object.*
                     f)(MethodArgument<std::tuple_element_t<I, typename Traits::Parameters>>(self, I, args[I])...);
                    return {};
                } else {
                    return std::any(std::remove_cvref_t<typename Traits::Result>((object.*f)(
                        MethodArgument<std::tuple_element_t<I, typename Traits::Parameters>>(self, I, args[I])...)));
                }
            }
            (std::make_index_sequence<n>());
        };
        info_->members_.push_back({MemberKind::Method, info_->methods_.size()});
        info_->methods_.push_back(std::move(m));
        lastMember_ = LastMember::None;
    }

    template <class P>
    static constexpr bool IsOutParameter =
        std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

    // The object a method is called on: the class itself, or for a method
    // an interface declares, the interface inside the target.
    template <class C>
    static C& MethodTarget(const MethodInfo& method, Object& target) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C&>(target);
        } else {
            void* inside = target.Type().Upcast(method.DeclaringType(), &target);
            if (inside == nullptr) Detail::ThrowNotImplementing(method.Name(), method.DeclaringType(), target.Type());
            return *static_cast<C*>(inside);
        }
    }

    template <class V>
    void AddParameter(MethodInfo& m, const ParameterSpec& spec, bool out) {
        ParameterInfo p;
        p.name_ = spec.Name;
        p.valueType_ = &FieldValueTypeOf<V>();
        p.optional_ = spec.HasDefault;
        p.out_ = out;
        if (spec.HasDefault && !spec.NullDefault) {
            if (spec.Default.type() != typeid(V))
                throw InvalidOperationError(fmt::format("the default of parameter '{}' of '{}.{}' is not a {}", p.name_,
                                                        info_->name_, m.name_, p.valueType_->Name));
            p.default_ = spec.Default;
        } else if (spec.NullDefault) {
            if constexpr (std::is_pointer_v<V>)
                p.default_ = std::any(V(nullptr));
            else
                throw InvalidOperationError(
                    fmt::format("parameter '{}' of '{}.{}' cannot default to null", p.name_, info_->name_, m.name_));
        }
        m.parameters_.push_back(std::move(p));
    }

    template <class P>
    static std::remove_cvref_t<P>& MethodArgument(const MethodInfo& method, std::size_t index, std::any& value) {
        using D = std::remove_cvref_t<P>;
        if (D* held = std::any_cast<D>(&value)) return *held;
        Detail::ThrowWrongArgument(method.Name(), method.DeclaringType(), index, typeid(D), value.type());
    }

    enum class LastMember : uint8_t { None, Field, Property };

    std::unique_ptr<TypeInfo> info_;
    std::vector<TypeAncestor> interfaces_;
    LastMember lastMember_ = LastMember::None;
};

namespace Detail {
// Keeps finished descriptions alive for the life of the process.
const TypeInfo& Adopt(std::unique_ptr<TypeInfo> info);
} // namespace Detail

template <class T>
const TypeInfo& TypeInfoBuilder<T>::Finish() {
    info_->Finish(interfaces_);
    return Detail::Adopt(std::move(info_));
}

template <class T>
TypeInfoBuilder<T> TypeInfo::Describe(std::string name) {
    if constexpr (std::is_base_of_v<Object, T>)
        return TypeInfoBuilder<T>(std::move(name), TypeKind::Class);
    else
        return TypeInfoBuilder<T>(std::move(name), TypeKind::Value);
}

template <class I>
TypeInfoBuilder<I> TypeInfo::DescribeInterface(std::string name) {
    static_assert(!std::is_base_of_v<Object, I>, "interfaces do not derive from Object");
    return TypeInfoBuilder<I>(std::move(name), TypeKind::Interface);
}

// The pointer to T inside `object` (a base class or interface of its
// most-derived type), or null when the object is null or not a T.
template <class T>
T* TypeCast(Object* object) noexcept {
    if (object == nullptr) return nullptr;
    return static_cast<T*>(object->Type().Upcast(T::StaticType(), object));
}

template <class T>
const T* TypeCast(const Object* object) noexcept {
    return TypeCast<T>(const_cast<Object*>(object));
}

// Whether the object is (derives from or implements) T.
template <class T>
bool IsOfType(const Object* object) noexcept {
    return object != nullptr && object->Type().Is(T::StaticType());
}

} // namespace Veltor
