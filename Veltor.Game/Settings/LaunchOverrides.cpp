/*
 * Walks the target's fields and looks up an argument for each, rather than walking the arguments.
 * An argument that names no public field is therefore passed over silently.
 */
#include "Veltor.Game/Settings/LaunchOverrides.h"

#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {

void ApplyLaunchOverrides(Object* target, const LaunchArguments* arguments) {
    // Checked before the target, so a null target is accepted when there are no arguments.
    if (arguments == nullptr) return;
    if (target == nullptr) throw NullReferenceError("Launch overrides need an object to apply to.");
    ApplyPrefixedLaunchOverrides(*target, *arguments, LaunchOverridePrefix);
}

void ApplyPrefixedLaunchOverrides(Object& target, const LaunchArguments& arguments, std::string_view prefix,
                                  const LaunchOverrideFailureHandler& onFailure) {
    std::string key(prefix);
    for (const FieldInfo* field : target.Type().AllFields()) {
        if (!field->IsPublic()) continue;
        // Cuts the key back to the prefix, so one buffer serves all fields.
        key.resize(prefix.size());
        key += field->Name();
        if (!arguments.Contains(key)) continue;
        std::string value = arguments.GetValue(key, {});
        // Without a handler the first failing conversion leaves the function: fields set before it
        // keep their new values, later ones are not reached.
        if (!onFailure) {
            TypedObjectLoader::LoadMemberFromText(target, field->Name(), value);
            continue;
        }
        try {
            TypedObjectLoader::LoadMemberFromText(target, field->Name(), value);
        } catch (const Error& error) {
            onFailure(*field, key, value, error);
        }
    }
}

} // namespace Veltor
