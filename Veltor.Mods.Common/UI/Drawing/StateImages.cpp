/*
 * Builds image names from a control's state and the two caches that turn a state key into a sprite
 * or a panel. Each cache's lookup owns its names, tries the name with the state suffix first and
 * then the plain one, and yields null when both are absent.
 */
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"

#include <utility>

namespace Veltor::Common {

namespace {

std::string WithHighlight(const std::string& name, bool highlighted) {
    return name + std::string(highlighted ? StateImageSuffixes::Highlight : StateImageSuffixes::Neutral);
}

} // namespace

std::string StateImageName(std::string_view baseName, bool disabled, bool pressed, bool hover, bool focused) {
    std::string_view suffix = StateImageSuffixes::Neutral;
    // Only one suffix is added even when several states hold: "button" both pressed and hovered
    // gives "button-pressed".
    if (disabled)
        suffix = StateImageSuffixes::Disabled;
    else if (focused)
        suffix = StateImageSuffixes::Focused;
    else if (pressed)
        suffix = StateImageSuffixes::Pressed;
    else if (hover)
        suffix = StateImageSuffixes::Hover;
    std::string name(baseName);
    name += suffix;
    return name;
}

StateSpriteCache CreateStateSpriteCache(std::string collectionName, std::string imageName) {
    return StateSpriteCache(
        [collectionName = std::move(collectionName), imageName = std::move(imageName)](const WidgetStateKey& key) {
            const std::string collection = WithHighlight(collectionName, key.Highlighted);
            std::shared_ptr<const SpriteFrame> sprite = StaticGraphicsCache::TryGetImage(
                collection, StateImageName(imageName, key.Disabled, key.Pressed, key.Hover, key.Focused));
            // The fallback searches the same collection, so a highlighted control does not drop
            // back to the unhighlighted images.
            return sprite != nullptr ? sprite : StaticGraphicsCache::TryGetImage(collection, imageName);
        });
}

StatePanelCache CreateStateSpriteCache(std::string panelName) {
    return StatePanelCache([panelName = std::move(panelName)](const WidgetStateKey& key) {
        // Panels have no collection, so the highlight joins the name itself:
        // "panel-highlighted-hover" falls back to "panel-highlighted".
        const std::string name = WithHighlight(panelName, key.Highlighted);
        std::shared_ptr<const StaticGraphicsCache::PanelSprites> panel = StaticGraphicsCache::TryGetPanelImages(
            StateImageName(name, key.Disabled, key.Pressed, key.Hover, key.Focused));
        return panel != nullptr ? panel : StaticGraphicsCache::TryGetPanelImages(name);
    });
}

} // namespace Veltor::Common
