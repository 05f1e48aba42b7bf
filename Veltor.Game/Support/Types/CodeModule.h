#pragma once

// One code module of the program as the type registry knows it: a static
// library of the engine (Veltor.Game, Veltor.Mods.Tesk ...) with the
// classes its RegisterTypes lists. Content names classes by their
// namespace-qualified name, the C++ namespace written with '.':
// Veltor::Tesk::HarvesterConfig is "Veltor.Tesk.HarvesterConfig".

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TypeInfo;

class CodeModule {
public:
    explicit CodeModule(std::string name) : name_(std::move(name)) {}
    CodeModule(const CodeModule&) = delete;
    CodeModule& operator=(const CodeModule&) = delete;

    const std::string& Name() const noexcept { return name_; }
    // The module's classes, in the order they were registered.
    std::span<const TypeInfo* const> Types() const noexcept { return types_; }
    // The distinct namespaces of its classes, in the order they first occur.
    std::span<const std::string> Namespaces() const noexcept { return namespaces_; }
    // The class of that qualified name, or null.
    const TypeInfo* FindQualified(std::string_view qualifiedName) const noexcept;

    // The namespace of a described class, the C++ namespace written with
    // '.' ("Veltor.Tesk"); anonymous namespaces are left out.
    static std::string NamespaceOf(const TypeInfo& type);
    // Namespace, '.' and the described name; the name alone for a class in
    // the global namespace.
    static std::string QualifiedName(std::string_view typeNamespace, std::string_view name);
    static std::string QualifiedName(const TypeInfo& type);

private:
    friend class TypeRegistry;
    void Add(const TypeInfo& type, std::string typeNamespace, std::string qualifiedName);

    std::string name_;
    std::vector<const TypeInfo*> types_;
    std::vector<std::string> namespaces_;
    OrderedMap<std::string, const TypeInfo*> byQualifiedName_;
};

} // namespace Veltor
