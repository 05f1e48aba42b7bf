#pragma once

// How one kind of map resource is drawn: the image whose sequences are the
// kind's visual variants (one is picked per cell), the palette and the
// message key of the kind's displayed name.

#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class TextNode;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

struct ResourceKindVisual {
    static constexpr const char* DefaultImage = "resources";
    // The palette the cell decorations draw with by default too.
    static constexpr const char* DefaultPalette = "terrain";

    std::string Image = DefaultImage;
    // Sequence names of Image; a drawn kind needs at least one.
    std::vector<std::string> Variants;
    std::string Palette = DefaultPalette;
    std::optional<std::string> DisplayName;

    ResourceKindVisual() = default;
    // The fields the node gives, the others at their defaults; the typed
    // loader's errors pass out.
    explicit ResourceKindVisual(const TextNode& node);

    static const TypeInfo& StaticType();
};

} // namespace Veltor::Common
