#pragma once

// Markers that script binding classes carry in their type descriptions.

#include <string>
#include <utility>

namespace Veltor {

class TypeInfo;

// The name under which a ScriptGlobalTable class is published to scripts.
struct ScriptGlobalNameMarker {
    std::string Name;
};

// Members of an entity binding class marked with it stay usable once the
// entity is destroyed; those of other classes go.
struct UsableWhenDestroyedMarker {};

// A component type (one marker per type) that an entity must have for the
// binding class to apply to it.
struct RequiresComponentMarker {
    const TypeInfo& (*Type)() = nullptr;
};
template <class T>
RequiresComponentMarker RequiresComponent() {
    return RequiresComponentMarker{&T::StaticType};
}

// A public method of a binding class that scripts do not see.
struct ScriptHiddenMarker {};

// The type that listings of the script interface show for a member's value
// (a method's result, a property's value) in place of the engine type, for
// members whose engine type says little to a script writer ("table of
// actors" for a ScriptValue).
struct ScriptTypeTextMarker {
    ScriptTypeTextMarker(std::string typeText, std::string member)
        : Member(std::move(member)), TypeText(std::move(typeText)) {}
    std::string Member;
    std::string TypeText;
};

// The same for one parameter, named "Method.parameter".
struct ScriptParameterTextMarker {
    ScriptParameterTextMarker(std::string typeText, std::string parameter)
        : Parameter(std::move(parameter)), TypeText(std::move(typeText)) {}
    std::string Parameter;
    std::string TypeText;
};

} // namespace Veltor
