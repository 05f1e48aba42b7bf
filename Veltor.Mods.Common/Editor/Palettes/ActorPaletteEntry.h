#pragma once

// One entity type as the entity palette lists it: the type, the categories
// of its editor data, the texts a search looks at (its name, then the
// translated name of its display name when it has one) and its tooltip.

#include <string>
#include <vector>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

struct ActorPaletteEntry {
    const EntityDescriptor* Type = nullptr;
    std::vector<std::string> Categories;
    std::vector<std::string> SearchTerms;
    std::string TooltipText;
    // SearchTerms case-folded once, for the searches.
    std::vector<std::string> FoldedTerms;
};

} // namespace Veltor::Common
