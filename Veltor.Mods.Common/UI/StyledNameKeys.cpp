/*
 * Keeps one process-wide interface style and builds artwork keys by appending a style to a fixed
 * prefix. Each text entering the store or a key passes through Normalize, so only the three known
 * styles come out. The key builders take their style as an argument and do not read the stored
 * one.
 */
#include "Veltor.Mods.Common/UI/StyledNameKeys.h"

#include "Veltor.Game/Services/UiValueTable.h"

namespace Veltor::Common {

namespace {

std::string& StoredInterfaceStyle() {
    static std::string style(StyledNameKeys::DefaultStyle);
    return style;
}

std::string StyledKey(std::string_view prefix, std::string_view style) {
    std::string key(prefix);
    key += StyledNameKeys::Normalize(style);
    return key;
}

} // namespace

// The reference is to the single stored string, so its text changes with the next SetStyle or
// ResetStyle.
const std::string& StyledNameKeys::CurrentStyle() noexcept { return StoredInterfaceStyle(); }

std::string StyledNameKeys::StyleForName(std::string_view name) {
    if (name.empty()) return std::string(DefaultStyle);
    std::string configured;
    // The first entry found wins, even with unknown text: a faction entry of "blue" yields
    // "common" without consulting the side entry.
    if (UiValueTable::TryGet(std::string(FactionStylePrefix) + std::string(name), configured) ||
        UiValueTable::TryGet(std::string(SideStylePrefix) + std::string(name), configured))
        return std::string(Normalize(configured));
    return std::string(DefaultStyle);
}

std::string StyledNameKeys::StyleFor(std::string_view name, bool forceDefault) {
    return forceDefault ? std::string(DefaultStyle) : StyleForName(name);
}

const std::string& StyledNameKeys::SelectFor(std::string_view name, bool forceDefault) {
    return SetStyle(StyleFor(name, forceDefault));
}

const std::string& StyledNameKeys::SetStyle(std::string_view style) {
    std::string& stored = StoredInterfaceStyle();
    // Normalize returns a view of a constant, so passing CurrentStyle() itself as the argument
    // works.
    stored = Normalize(style);
    return stored;
}

void StyledNameKeys::ResetStyle() { StoredInterfaceStyle() = DefaultStyle; }

std::string_view StyledNameKeys::Normalize(std::string_view style) noexcept {
    if (style == NorthStyle) return NorthStyle;
    if (style == SouthStyle) return SouthStyle;
    return DefaultStyle;
}

std::string StyledNameKeys::KeyA(std::string_view style) { return StyledKey(PanelPrefix, style); }
std::string StyledNameKeys::Compose(std::string_view style) { return StyledKey(ChromePrefix, style); }
// KeyC("north", true) gives "button-pressed-north"; KeyC("blue", false) gives "button-common".
std::string StyledNameKeys::KeyC(std::string_view style, bool flag) {
    return StyledKey(flag ? PressedButtonPrefix : ButtonPrefix, style);
}
std::string StyledNameKeys::KeyD(std::string_view style) { return StyledKey(ScrollBarPrefix, style); }
std::string StyledNameKeys::KeyE(std::string_view style) { return StyledKey(TooltipPrefix, style); }

} // namespace Veltor::Common
