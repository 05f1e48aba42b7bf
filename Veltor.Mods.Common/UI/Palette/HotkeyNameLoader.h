#pragma once

// The names of a palette's per-icon hotkeys, read from its widget
// definition: the entries HotkeyPrefix (text) and HotkeyCount (integer)
// give HotkeyCount names, the prefix followed by 1, 2, ... in plain digits
// (PaletteQueries::SlotKeyText). The production palette and the
// charge-timer palette read their hotkeys through this one loader.
//
// Without a count, or with a count below 1, there are no names. A count
// without a prefix is reported through the warning callback (with where
// the definition came from) and gives the bare numbers. A count that is no
// integer, or one above MaxHotkeyNames, is a ContentError naming the
// definition's place: a palette never shows that many icons, and a typo
// must not make the loader build millions of names.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextNode;
struct TextLocation;
} // namespace Veltor

namespace Veltor::Common {

using HotkeyNameWarning = std::function<void(std::string_view message)>;

inline constexpr std::string_view HotkeyPrefixKey = "HotkeyPrefix";
inline constexpr std::string_view HotkeyCountKey = "HotkeyCount";
inline constexpr int32_t MaxHotkeyNames = 100;

// The shared empty answer.
const std::vector<std::string>& NoHotkeyNames();

// An empty callback drops the warning.
std::vector<std::string> LoadHotkeyNames(const TextNode& definition, const TextLocation& location,
                                         const HotkeyNameWarning& warn);

} // namespace Veltor::Common
