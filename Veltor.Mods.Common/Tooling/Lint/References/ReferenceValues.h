#pragma once

// The names a configuration's field or property holds, as the lint checks
// that follow references read them: a text gives itself, an optional text
// its value, a list or set of texts its elements, and a dictionary with text
// keys and values its keys (bit 0 of the selection) and then its values
// (bit 1). Empty texts name nothing and are left out. A member of another
// type is an InvalidCastError naming it and listing the kinds that hold
// names.

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class FieldInfo;
class Object;
class PropertyInfo;
struct FieldValueType;
} // namespace Veltor

namespace Veltor::Common {

inline constexpr int32_t ReferenceKeys = 1;
inline constexpr int32_t ReferenceValuesOfEntries = 2;

std::vector<std::string> FieldReferenceValues(const Object& configuration, const FieldInfo& field,
                                              int32_t valueSelection);
std::vector<std::string> PropertyReferenceValues(const Object& configuration, const PropertyInfo& property,
                                                 int32_t valueSelection);

// The same over a value of the described type, named in the error.
std::vector<std::string> ReferenceValuesOf(const FieldValueType& type, const void* value, int32_t valueSelection,
                                           const std::string& memberName);

} // namespace Veltor::Common
