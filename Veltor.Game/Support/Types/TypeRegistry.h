#pragma once

// The table of described classes that content may name by text, by code
// module. The application fills it once at start-up, module by module:
//
//     registry.AddModule("Veltor.Mods.Tesk", &Veltor::Tesk::RegisterTypes);
//
// where each module's RegisterTypes(TypeRegistry&) adds its classes;
// nothing registers itself. Classes added outside AddModule belong to the
// engine's own module.

#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TypeRegistry {
public:
    static constexpr std::string_view EngineModuleName = "Veltor.Game";

    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Runs registerTypes with every class it adds filed under the module;
    // adding to a module already known extends it. InvalidOperationError
    // when called from inside another module's registerTypes.
    void AddModule(std::string_view moduleName, void (*registerTypes)(TypeRegistry&));

    // Adds a description. Adding the same description twice is harmless (it
    // stays in its first module); a different description under a
    // qualified name already taken is an InvalidOperationError.
    void Add(const TypeInfo& type);
    template <class T>
    void Add() {
        Add(T::StaticType());
    }

    // The first registered description of that (unqualified) name, or null.
    const TypeInfo* Find(std::string_view name) const noexcept;
    // As Find, but a missing name is a KeyNotFoundError.
    const TypeInfo& Get(std::string_view name) const;
    // The description of that namespace-qualified name, or null.
    const TypeInfo* FindQualified(std::string_view qualifiedName) const noexcept;

    // A new instance of the class registered under the name: KeyNotFoundError
    // for an unknown name, InvalidOperationError when it is not creatable.
    std::unique_ptr<Object> Create(std::string_view name) const;

    // Creates and casts; InvalidCastError when the class is not a T.
    template <class T>
    std::unique_ptr<T> CreateAs(std::string_view name) const {
        static_assert(std::has_virtual_destructor_v<T>, "CreateAs<T>: T must be deletable through T*");
        std::unique_ptr<Object> object = Create(name);
        T* cast = TypeCast<T>(object.get());
        if (cast == nullptr) ThrowNotA(name, T::StaticType());
        object.release();
        return std::unique_ptr<T>(cast);
    }

    // Every registered description, in registration order.
    std::vector<const TypeInfo*> Types() const;
    std::size_t Count() const noexcept { return types_.Count(); }

    // The modules, the engine's first, then in the order they were added.
    std::vector<const CodeModule*> Modules() const;
    // The module of that name, or null.
    const CodeModule* FindModule(std::string_view name) const noexcept;

private:
    [[noreturn]] static void ThrowNotA(std::string_view name, const TypeInfo& wanted);
    CodeModule& ModuleNamed(std::string_view name);

    OrderedMap<std::string, const TypeInfo*> types_; // by qualified name
    std::vector<std::unique_ptr<CodeModule>> modules_;
    CodeModule* current_ = nullptr; // the module being filled by AddModule
};

} // namespace Veltor
