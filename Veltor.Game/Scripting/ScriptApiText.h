#pragma once

// Compact signature texts of the members of script binding classes, for
// listings of the script interface: "int Add(int a, int b = 10)",
// "int Value { get; set; }".

#include <optional>
#include <string>

namespace Veltor {

class FieldInfo;
class MethodInfo;
class ParameterInfo;
class PropertyInfo;
struct FieldValueType;

class ScriptApiText {
public:
    // int, bool, string and double by their short names; a nullable shows
    // its value type with "?"; null (no type) is void.
    static std::string TypeName(const FieldValueType* type);
    static std::string DescribeParameter(const ParameterInfo& parameter);
    static std::string DescribeMember(const MethodInfo& method);
    static std::string DescribeMember(const PropertyInfo& property);
    // Members of other kinds.
    static std::string DescribeMember(const FieldInfo& field);
    // The plain text of a value of the type (numbers in invariant form,
    // strings as they are), or none for a type without a text form.
    static std::optional<std::string> ValueText(const FieldValueType& type, const void* value);
};

} // namespace Veltor
