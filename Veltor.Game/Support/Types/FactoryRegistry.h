#pragma once

// The process-wide table of factories that the object creator asks before
// it makes an object any other way: one without arguments per class, and
// one taking one argument per class whose one-argument constructor it
// stands for. Lookups are exact: a factory of a class does not serve its
// subclasses. The application fills the table at launch, before any content
// is read; afterwards it is only read, so it takes no lock. Registering a
// class again replaces its factory.

#include "Veltor.Game/Support/Types/Object.h"

#include <any>
#include <functional>
#include <memory>

namespace Veltor {

class TypeInfo;

class FactoryRegistry {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;
    // The argument as the constructor's caller gave it (empty for null).
    using FactoryWithArg = std::function<std::unique_ptr<Object>(const std::any& argument)>;

    FactoryRegistry() = delete;

    // ArgumentNullError naming "type" or "factory"; nothing is stored then.
    static void Register(const TypeInfo* type, Factory factory);
    static void RegisterWithArg(const TypeInfo* type, FactoryWithArg factory);

    // True and the factory's object when one is registered for exactly the
    // type; false and null otherwise. A factory's own errors pass out.
    static bool TryCreate(const TypeInfo& type, std::unique_ptr<Object>& object);
    static bool TryCreateWithArg(const TypeInfo& type, const std::any& argument, std::unique_ptr<Object>& object);

    // Forgets both factories of a type (a test's own classes, whose
    // factories must not outlive the test).
    static void Unregister(const TypeInfo& type);
};

} // namespace Veltor
