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

// The same for one parameter, named "Method.parameter". The second text,
// when not empty, is a declaration the listing writes once before the
// method's parameters (the shape of a table the parameter takes, say).
struct ScriptParameterTextMarker {
    ScriptParameterTextMarker(std::string typeText, std::string parameter, std::string secondText = {})
        : Parameter(std::move(parameter)), TypeText(std::move(typeText)), SecondText(std::move(secondText)) {}
    std::string Parameter;
    std::string TypeText;
    std::string SecondText;
};

// A member (named by the marker) that scripts should no longer use.
struct ScriptDeprecatedMarker {
    std::string Member;
};

// A member kept for old scripts; the text names what to use instead.
struct ScriptReplacementMarker {
    std::string Member;
    std::string Text;
};

// The heading under which the reference of the script interface lists the
// members of a property group; groups without one share a default heading.
struct ScriptCategoryMarker {
    std::string Text;
};

// One line of annotation that the definitions of the script interface write
// for a member (named by the marker) or, with an empty member name, for the
// global table itself.
struct ScriptAnnotationMarker {
    std::string Member;
    std::string Text;
};

} // namespace Veltor
