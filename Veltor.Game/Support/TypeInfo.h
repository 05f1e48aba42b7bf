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
//             .Field("HP", &ExampleConfig::HP)
//             .Field("Ammo", &ExampleConfig::Ammo).Synced()
//             .Creatable();
//         return info;
//     }
//
// Synced() marks the member declared just before it (a field, or a getter
// described with Property) as part of the synchronisation hash; its hash
// function is chosen by the member's type (SyncValueHash).
//
// Interfaces (abstract classes that do not derive from Object) describe
// themselves with TypeInfo::DescribeInterface<I>("IExample").
//
// A description is immutable once built. Upcasts to a base or an interface
// are a short scan over pointers and one indirect call: no strings, no
// allocation (see TypeCast).

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/FieldValueType.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Game/Support/SyncValueHash.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Veltor {

class FieldLoadOptions; // the data-tree loader's per-field options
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

    // Options the data-tree loader reads; null means the loader's defaults.
    const std::shared_ptr<const FieldLoadOptions>& LoadOptions() const noexcept { return loadOptions_; }

    // The member inside an object of the declaring type (or of a value type).
    void* Address(void* object) const { return access_(object, member_); }
    const void* Address(const void* object) const { return access_(const_cast<void*>(object), member_); }

    // The member inside an Object whose class is the declaring type or derives
    // from it. Only for fields of TypeKind::Class types.
    void* Address(Object& object) const { return accessObject_(&object, member_); }
    const void* Address(const Object& object) const {
        return accessObject_(const_cast<Object*>(&object), member_);
    }

    // Marked for the synchronisation hash.
    bool IsSynced() const noexcept { return synced_; }
    // The field's contribution to the synchronisation hash in an Object of
    // the declaring type (or derived); InvalidOperationError unless synced.
    int32_t SyncHash(const Object& object) const;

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
    std::shared_ptr<const FieldLoadOptions> loadOptions_;
    MemberStorage member_{};
    void* (*access_)(void*, const MemberStorage&) = nullptr;
    void* (*accessObject_)(Object*, const MemberStorage&) = nullptr;
    bool synced_ = false;
    int32_t (*syncHash_)(const void* value) = nullptr; // null when the type has no sync hash
};

// One described getter (a const member function without arguments), in the
// order its class declares it. Only classes derived from Object.
class PropertyInfo {
public:
    const std::string& Name() const noexcept { return name_; }
    const FieldValueType& ValueType() const noexcept { return *valueType_; }
    const TypeInfo& DeclaringType() const noexcept { return *declaringType_; }
    bool IsSynced() const noexcept { return synced_; }
    // The getter's value's contribution to the synchronisation hash;
    // InvalidOperationError unless synced.
    int32_t SyncHash(const Object& object) const;

private:
    template <class T>
    friend class TypeInfoBuilder;
    friend class TypeInfo;
    using MemberStorage = std::aligned_storage_t<2 * sizeof(void*), alignof(void*)>;

    std::string name_;
    const FieldValueType* valueType_ = nullptr;
    const TypeInfo* declaringType_ = nullptr;
    MemberStorage getter_{};
    bool synced_ = false;
    int32_t (*syncHash_)(const Object&, const MemberStorage&) = nullptr;
};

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

    // The getters this class declares, in declaration order.
    std::span<const PropertyInfo> Properties() const noexcept { return properties_; }
    // This class's getters followed by those of each base class, nearest first.
    std::vector<const PropertyInfo*> AllProperties() const;

    bool IsCreatable() const noexcept { return factory_ != nullptr; }
    // A new default instance; InvalidOperationError when not creatable.
    std::unique_ptr<Object> Create() const;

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
    std::unique_ptr<Object> (*factory_)() = nullptr;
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
        interfaces_.push_back({&I::StaticType(), [](Object* o) -> void* {
                                   return static_cast<I*>(static_cast<T*>(o));
                               }});
        return std::move(*this);
    }

    // A data member, in declaration order.
    template <class V, class C>
    TypeInfoBuilder&& Field(std::string name, V C::*member,
                            std::shared_ptr<const FieldLoadOptions> options = nullptr) && {
        static_assert(std::is_same_v<C, T>, "Field: the member must be declared by the described class");
        FieldInfo f;
        f.name_ = std::move(name);
        f.valueType_ = &FieldValueTypeOf<V>();
        f.loadOptions_ = std::move(options);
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
        if constexpr (SyncValueHash<V>::Supported)
            f.syncHash_ = [](const void* value) { return SyncValueHash<V>::Of(*static_cast<const V*>(value)); };
        info_->fields_.push_back(std::move(f));
        lastMember_ = LastMember::Field;
        return std::move(*this);
    }

    // A getter, in declaration order: a const member function without
    // arguments of the described class.
    template <class R, class C>
    TypeInfoBuilder&& Property(std::string name, R (C::*getter)() const) && {
        static_assert(std::is_same_v<C, T>, "Property: the getter must be declared by the described class");
        static_assert(std::is_base_of_v<Object, C>, "Property: only classes derived from Object");
        using V = std::remove_cvref_t<R>;
        PropertyInfo p;
        p.name_ = std::move(name);
        p.valueType_ = &FieldValueTypeOf<V>();
        static_assert(sizeof(getter) <= sizeof(PropertyInfo::MemberStorage));
        std::memcpy(&p.getter_, &getter, sizeof(getter));
        if constexpr (SyncValueHash<V>::Supported) {
            p.syncHash_ = [](const Object& object, const PropertyInfo::MemberStorage& storage) {
                R (C::*g)() const;
                std::memcpy(&g, &storage, sizeof(g));
                return SyncValueHash<V>::Of((static_cast<const C&>(object).*g)());
            };
        }
        info_->properties_.push_back(std::move(p));
        lastMember_ = LastMember::Property;
        return std::move(*this);
    }

    // Marks the member declared just before as part of the synchronisation
    // hash. InvalidOperationError when there is none or its type has no
    // sync hash.
    TypeInfoBuilder&& Synced() && {
        static_assert(std::is_base_of_v<Object, T>, "Synced: only members of classes derived from Object");
        if (lastMember_ == LastMember::Field && info_->fields_.back().syncHash_ != nullptr) {
            info_->fields_.back().synced_ = true;
        } else if (lastMember_ == LastMember::Property && info_->properties_.back().syncHash_ != nullptr) {
            info_->properties_.back().synced_ = true;
        } else {
            throw InvalidOperationError("Synced() in the description of '" + info_->name_ +
                                        "' follows no member whose type can enter the synchronisation hash");
        }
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

    // Completes the description. The TypeInfo lives in the caller's static.
    operator const TypeInfo&() && { return Finish(); }

private:
    const TypeInfo& Finish();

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
