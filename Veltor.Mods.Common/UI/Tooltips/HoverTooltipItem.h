#pragma once

// What a small hover tooltip shows of the item under the pointer: the
// descriptor's name (the fallback), the name key of its name configuration
// and the description key of its description configuration (each absent
// without that configuration), and its key binding when it has one. The
// tooltip tells items apart by address.

#include "Veltor.Game/Input/KeyChordRef.h"

#include <optional>
#include <string>

namespace Veltor::Common {

struct HoverTooltipItem {
    std::string Name;
    std::optional<std::string> NameKey;
    std::optional<std::string> DescriptionKey;
    std::optional<KeyChordRef> KeyBinding;
};

} // namespace Veltor::Common
