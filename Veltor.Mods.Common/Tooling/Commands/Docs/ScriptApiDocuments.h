#pragma once

// What the documents of the script interface share: the global table
// classes and their names, and the members scripts see.

#include "Veltor.Game/Scripting/ScriptMemberBinding.h"

#include <string>
#include <vector>

namespace Veltor {
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class ScriptApiDocuments {
public:
    // The creator's global table classes, by class name.
    static std::vector<const TypeInfo*> GlobalTableClasses(const ObjectCreator& creator);
    // The name of its ScriptGlobalNameMarker; InvalidOperationError naming
    // the class without one.
    static std::string TableName(const TypeInfo& table);
    static const std::string& MemberName(const ScriptMemberBinding::Member& member);
    // The members scripts see, by name.
    static std::vector<ScriptMemberBinding::Member> SortedMembers(const TypeInfo& type);
};

} // namespace Veltor::Common
