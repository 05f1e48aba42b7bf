#pragma once

// Markers that script binding classes carry in their type descriptions.

#include <string>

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

} // namespace Veltor
