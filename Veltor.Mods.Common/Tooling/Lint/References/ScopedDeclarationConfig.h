#pragma once

// A world configuration whose first-kind declared names (DeclaredNameMarker)
// are declared within a scope: the same name under two scope keys is no
// repetition. Keys compare by identity; null means no scope.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ScopedDeclarationConfig {
public:
    virtual ~ScopedDeclarationConfig() = default;
    virtual const void* ScopeKey() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScopedDeclarationConfig>("ScopedDeclarationConfig");
        return info;
    }
};

} // namespace Veltor::Common
