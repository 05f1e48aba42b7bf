#pragma once

// The public fields (or properties) of a configuration class that a class
// marker of type M names (M has a text member Field naming the member), in
// declaration order, each with its first marker of that type; markers of
// base classes count as well.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

namespace Detail {

template <class M, class Member>
std::vector<std::pair<const Member*, const M*>> MarkedMembers(const TypeInfo& type,
                                                              const std::vector<const Member*>& members) {
    std::vector<std::pair<const Member*, const M*>> marked;
    const std::vector<const M*> markers = type.template MarkersOf<M>();
    if (markers.empty()) return marked;
    for (const Member* member : members) {
        if (!member->IsPublic()) continue;
        for (const M* marker : markers)
            if (marker->Field == member->Name()) {
                marked.emplace_back(member, marker);
                break;
            }
    }
    return marked;
}

} // namespace Detail

template <class M>
std::vector<std::pair<const FieldInfo*, const M*>> MarkedFields(const TypeInfo& type) {
    const std::vector<const M*> markers = type.template MarkersOf<M>();
    if (markers.empty()) return {};
    return Detail::MarkedMembers<M>(type, type.AllFields());
}

// The first marker of type M (inherited ones included) that names the
// field, or null; null as well for a field that is not public.
template <class M>
const M* FieldMarkerOf(const TypeInfo& type, const FieldInfo& field) {
    if (!field.IsPublic()) return nullptr;
    for (const M* marker : type.template MarkersOf<M>())
        if (marker->Field == field.Name()) return marker;
    return nullptr;
}

template <class M>
std::vector<std::pair<const PropertyInfo*, const M*>> MarkedProperties(const TypeInfo& type) {
    const std::vector<const M*> markers = type.template MarkersOf<M>();
    if (markers.empty()) return {};
    return Detail::MarkedMembers<M>(type, type.AllProperties());
}

} // namespace Veltor::Common
