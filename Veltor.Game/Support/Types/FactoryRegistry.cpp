#include "Veltor.Game/Support/Types/FactoryRegistry.h"

#include "Veltor.Game/Support/Errors.h"

#include <map>

namespace Veltor {

namespace {

// Looked up by address only; nothing walks them.
std::map<const TypeInfo*, FactoryRegistry::Factory>& Plain() {
    static std::map<const TypeInfo*, FactoryRegistry::Factory> table;
    return table;
}

std::map<const TypeInfo*, FactoryRegistry::FactoryWithArg>& WithArg() {
    static std::map<const TypeInfo*, FactoryRegistry::FactoryWithArg> table;
    return table;
}

} // namespace

void FactoryRegistry::Register(const TypeInfo* type, Factory factory) {
    if (type == nullptr) throw ArgumentNullError("type");
    if (!factory) throw ArgumentNullError("factory");
    Plain()[type] = std::move(factory);
}

void FactoryRegistry::RegisterWithArg(const TypeInfo* type, FactoryWithArg factory) {
    if (type == nullptr) throw ArgumentNullError("type");
    if (!factory) throw ArgumentNullError("factory");
    WithArg()[type] = std::move(factory);
}

bool FactoryRegistry::TryCreate(const TypeInfo& type, std::unique_ptr<Object>& object) {
    object.reset();
    auto found = Plain().find(&type);
    if (found == Plain().end()) return false;
    object = found->second();
    return true;
}

bool FactoryRegistry::TryCreateWithArg(const TypeInfo& type, const std::any& argument,
                                       std::unique_ptr<Object>& object) {
    object.reset();
    auto found = WithArg().find(&type);
    if (found == WithArg().end()) return false;
    object = found->second(argument);
    return true;
}

void FactoryRegistry::Unregister(const TypeInfo& type) {
    Plain().erase(&type);
    WithArg().erase(&type);
}

} // namespace Veltor
