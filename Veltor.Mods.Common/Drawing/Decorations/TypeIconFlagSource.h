#pragma once

// Implemented by the configurations of a kind that give it an icon flag
// (see TypeIconFlags): the Names of the icon flags they refer to, and the
// entries of the owner's registry whose satisfaction switches the flag on.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class TypeIconFlagSource {
public:
    virtual ~TypeIconFlagSource() = default;
    virtual const std::set<std::string>& IconFlagNames() const = 0;
    virtual const std::vector<std::string>& IconFlagEntries() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TypeIconFlagSource>("TypeIconFlagSource");
        return info;
    }

protected:
    TypeIconFlagSource() = default;
    TypeIconFlagSource(const TypeIconFlagSource&) = default;
    TypeIconFlagSource& operator=(const TypeIconFlagSource&) = default;
};

} // namespace Veltor::Common
