/*
 * Maps class names to borrowed TypeInfo pointers, so a registered description must outlive the
 * table. Get and Create both go through Find, with Get turning its null into an error.
 */
#include "Veltor.Game/Support/TypeRegistry.h"

#include <fmt/format.h>

namespace Veltor {

void TypeRegistry::Add(const TypeInfo& type) {
    if (const TypeInfo* const* known = types_.Find(type.Name())) {
        // Descriptions are compared by address, not by content, so registering the same class
        // again returns here and leaves its place in the order unchanged.
        if (*known == &type) return;
        throw InvalidOperationError(fmt::format("two different types are registered as '{}'", type.Name()));
    }
    types_.Add(type.Name(), &type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const noexcept {
    const TypeInfo* const* found = types_.Find(name);
    return found == nullptr ? nullptr : *found;
}

const TypeInfo& TypeRegistry::Get(std::string_view name) const {
    const TypeInfo* found = Find(name);
    if (found == nullptr) throw KeyNotFoundError(fmt::format("no type is registered as '{}'", name));
    return *found;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const { return Get(name).Create(); }

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> result;
    result.reserve(types_.Count());
    for (const auto& entry : types_) result.push_back(entry.second);
    return result;
}

// CreateAs calls this while its unique_ptr still owns the new instance, so the throw also destroys
// that object.
void TypeRegistry::ThrowNotA(std::string_view name, const TypeInfo& wanted) {
    throw InvalidCastError(fmt::format("type '{}' is not a '{}'", name, wanted.Name()));
}

} // namespace Veltor
