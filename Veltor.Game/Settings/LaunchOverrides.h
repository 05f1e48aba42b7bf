#pragma once

// Launch arguments that set public fields of an object by name: the argument
// "Override.Name=value" sets the field Name of any object handed to
// ApplyLaunchOverrides, converting the text to the field's type as typed
// loading does. Keys compare exactly (letter case counts).

#include "Veltor.Game/Settings/LaunchArguments.h"

#include <functional>
#include <string_view>

namespace Veltor {

class Error;
class FieldInfo;
class Object;

// The prefix of the keys that ApplyLaunchOverrides reads, the same for every
// type.
inline constexpr std::string_view LaunchOverridePrefix = "Override.";

// (the field, the argument's key, its value, the error of the conversion):
// called instead of letting a value that does not convert end the walk; the
// field keeps its value.
using LaunchOverrideFailureHandler =
    std::function<void(const FieldInfo& field, std::string_view key, std::string_view value, const Error& error)>;

// Nothing without arguments; otherwise NullReferenceError for a missing
// target, and every public field of the target's class (its own, then those
// of its bases) whose key LaunchOverridePrefix + field name is an argument is
// set from the argument's value. The conversion's errors pass on.
void ApplyLaunchOverrides(Object* target, const LaunchArguments* arguments);

// The same with another prefix; with a handler, a value that does not convert
// goes to it and the walk goes on with the next field.
void ApplyPrefixedLaunchOverrides(Object& target, const LaunchArguments& arguments, std::string_view prefix,
                                  const LaunchOverrideFailureHandler& onFailure = {});

} // namespace Veltor
