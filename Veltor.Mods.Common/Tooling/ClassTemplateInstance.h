#pragma once

// A class marker naming the class template that a described class is an
// instantiation of (the descriptions otherwise know nothing of templates):
//
//     .Marker(ClassTemplateInstance{"ExampleBase"})
//
// Classes derived from the instantiation carry the marker too; OwnTemplates
// tells the instantiation itself apart.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>
#include <vector>

namespace Veltor::Common {

struct ClassTemplateInstance {
    std::string_view Template;

    // The markers the type's own description carries, not those of its
    // bases.
    static std::vector<const ClassTemplateInstance*> OwnTemplates(const TypeInfo& type) {
        std::vector<const ClassTemplateInstance*> all = type.MarkersOf<ClassTemplateInstance>();
        // MarkersOf lists the type's own markers first, then its bases'.
        const std::size_t inherited =
            type.BaseType() == nullptr ? 0 : type.BaseType()->MarkersOf<ClassTemplateInstance>().size();
        all.resize(all.size() - inherited);
        return all;
    }
};

} // namespace Veltor::Common
