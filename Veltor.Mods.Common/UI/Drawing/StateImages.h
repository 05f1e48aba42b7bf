#pragma once

// Image names by control state: a base name with one state suffix, and the
// caches that look a control's sprite or nine-part panel up by its state
// key, again only when the key changed. Highlighted images live in a
// collection (or panel) of their own, named with the highlight suffix.

#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Drawing/WidgetStateKey.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

struct StateImageSuffixes {
    static constexpr std::string_view Disabled = "-disabled";
    static constexpr std::string_view Focused = "-focused";
    static constexpr std::string_view Pressed = "-pressed";
    static constexpr std::string_view Hover = "-hover";
    static constexpr std::string_view Neutral = "";
    static constexpr std::string_view Highlight = "-highlighted";
};

// The base name and the suffix of the first state that holds, in the order
// disabled, focused, pressed, hover; the neutral suffix for none.
std::string StateImageName(std::string_view baseName, bool disabled, bool pressed, bool hover, bool focused);

using StateSpriteCache = LastResultCache<WidgetStateKey, std::shared_ptr<const SpriteFrame>>;
using StatePanelCache =
    LastResultCache<WidgetStateKey, std::shared_ptr<const std::vector<std::shared_ptr<const SpriteFrame>>>>;

// The image of the state from the collection (highlighted or not), or its
// plain image when the collection has no image of that state; null when it
// has neither.
StateSpriteCache CreateStateSpriteCache(std::string collectionName, std::string imageName);
// The panel of the state (highlighted or not), or the panel without a state
// suffix when there is none of that state.
StatePanelCache CreateStateSpriteCache(std::string panelName);

} // namespace Veltor::Common
