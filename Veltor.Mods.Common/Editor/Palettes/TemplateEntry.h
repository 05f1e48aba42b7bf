#pragma once

// One terrain template as the template palette lists it: the template, its
// categories, the texts the palette's search looks at (the id text alone)
// and the id written in decimal digits.

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class TileTemplate;

struct TemplateEntry {
    // NullReferenceError for no template.
    explicit TemplateEntry(std::shared_ptr<const TileTemplate> tileTemplate);

    std::shared_ptr<const TileTemplate> Template;
    // The template's own list.
    const std::vector<std::string>* Categories = nullptr;
    std::vector<std::string> SearchTexts;
    std::string IdText;
};

} // namespace Veltor::Common
