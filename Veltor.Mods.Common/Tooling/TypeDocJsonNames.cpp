/*
 * Reduces the DependsOnConfig markers of a class to a sorted list of distinct class names.
 */
#include "Veltor.Mods.Common/Tooling/TypeDocJsonNames.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::vector<std::string> CollectRequiredClassNames(const TypeInfo& type) {
    std::vector<const TypeInfo*> required;
    // The marker's Type is called to get the type, so a marker without one is skipped first.
    for (const DependsOnConfig* marker : type.MarkersOf<DependsOnConfig>())
        if (marker->Type != nullptr) required.push_back(&marker->Type());
    std::vector<std::string> names = CollectSortedNames(
        required, [&](const TypeInfo* r) { return !type.Is(*r); }, [](const TypeInfo* r) { return r->Name(); });
    // A base and its derived class may state the same need.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace Veltor::Common
