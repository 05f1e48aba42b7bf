#pragma once

// One rule that upgrades older rules or maps to the current form. Rules are
// classes of their own, made by name through the object creator or held in
// the groups of the MigrationRuleRegistry; each names and describes itself.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class MigrationRule : public Object {
public:
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;

    static const TypeInfo& StaticType();
};

} // namespace Veltor::Common
