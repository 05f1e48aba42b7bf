#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <fmt/format.h>

namespace Veltor {

TypeRegistry::TypeRegistry() { modules_.push_back(std::make_unique<CodeModule>(std::string(EngineModuleName))); }

void TypeRegistry::AddModule(std::string_view moduleName, void (*registerTypes)(TypeRegistry&)) {
    if (registerTypes == nullptr) throw ArgumentNullError("registerTypes");
    if (current_ != nullptr)
        throw InvalidOperationError(fmt::format("Module '{}' cannot be added while module '{}' is being filled.",
                                                moduleName, current_->Name()));
    current_ = &ModuleNamed(moduleName);
    try {
        registerTypes(*this);
    } catch (...) {
        current_ = nullptr;
        throw;
    }
    current_ = nullptr;
}

CodeModule& TypeRegistry::ModuleNamed(std::string_view name) {
    for (const auto& module : modules_)
        if (module->Name() == name) return *module;
    modules_.push_back(std::make_unique<CodeModule>(std::string(name)));
    return *modules_.back();
}

void TypeRegistry::Add(const TypeInfo& type) {
    std::string typeNamespace = CodeModule::NamespaceOf(type);
    std::string qualified = CodeModule::QualifiedName(typeNamespace, type.Name());
    if (const TypeInfo* const* known = types_.Find(qualified)) {
        if (*known == &type) return;
        throw InvalidOperationError(fmt::format("two different types are registered as '{}'", qualified));
    }
    CodeModule& module = current_ != nullptr ? *current_ : *modules_.front();
    module.Add(type, std::move(typeNamespace), qualified);
    types_.Add(std::move(qualified), &type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const noexcept {
    for (const auto& entry : types_)
        if (entry.second->Name() == name) return entry.second;
    return nullptr;
}

const TypeInfo& TypeRegistry::Get(std::string_view name) const {
    const TypeInfo* found = Find(name);
    if (found == nullptr) throw KeyNotFoundError(fmt::format("no type is registered as '{}'", name));
    return *found;
}

const TypeInfo* TypeRegistry::FindQualified(std::string_view qualifiedName) const noexcept {
    const TypeInfo* const* found = types_.Find(qualifiedName);
    return found == nullptr ? nullptr : *found;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const { return Get(name).Create(); }

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> result;
    result.reserve(types_.Count());
    for (const auto& entry : types_) result.push_back(entry.second);
    return result;
}

std::vector<const CodeModule*> TypeRegistry::Modules() const {
    std::vector<const CodeModule*> result;
    result.reserve(modules_.size());
    for (const auto& module : modules_) result.push_back(module.get());
    return result;
}

const CodeModule* TypeRegistry::FindModule(std::string_view name) const noexcept {
    for (const auto& module : modules_)
        if (module->Name() == name) return module.get();
    return nullptr;
}

void TypeRegistry::ThrowNotA(std::string_view name, const TypeInfo& wanted) {
    throw InvalidCastError(fmt::format("type '{}' is not a '{}'", name, wanted.Name()));
}

} // namespace Veltor
