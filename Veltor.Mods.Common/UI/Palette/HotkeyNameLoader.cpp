/*
 * Turns a widget definition's hotkey entries into a list of names, checking the count before
 * anything is allocated. Bad counts throw, while a missing prefix is passed to the callback and
 * loading goes on.
 */
#include "Veltor.Mods.Common/UI/Palette/HotkeyNameLoader.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The static list lives as long as the program, so the returned reference stays valid.
const std::vector<std::string>& NoHotkeyNames() {
    static const std::vector<std::string> none;
    return none;
}

std::vector<std::string> LoadHotkeyNames(const TextNode& definition, const TextLocation& location,
                                         const HotkeyNameWarning& warn) {
    const TextEntry* countEntry = definition.EntryWithKey(HotkeyCountKey);
    if (countEntry == nullptr) return NoHotkeyNames();
    const std::string_view countText = countEntry->Node().Value().View();
    int32_t count = 0;
    if (!InvariantText::TryParseInt32(countText, count))
        throw ContentError(
            fmt::format("{}: the hotkey count '{}' is no integer.", countEntry->Location().ToString(), countText));
    // Zero and negative counts end here, which keeps the cast to size_t below from turning them
    // into huge sizes.
    if (count < 1) return NoHotkeyNames();
    if (count > MaxHotkeyNames)
        throw ContentError(fmt::format("{}: the hotkey count {} is above the limit of {}.",
                                       countEntry->Location().ToString(), count, MaxHotkeyNames));

    const TextEntry* prefixEntry = definition.EntryWithKey(HotkeyPrefixKey);
    const std::string_view prefix = prefixEntry != nullptr ? prefixEntry->Node().Value().View() : std::string_view();
    // The callback is tested first because calling an empty std::function throws.
    if (prefix.empty() && warn)
        warn(fmt::format("{}:{}: hotkeys have a count but no name prefix.", location.Name.View(), location.Line));

    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    // Indices start at 0 while names start at 1: prefix "Slot" with count 3 gives Slot1, Slot2 and
    // Slot3.
    for (int32_t i = 0; i < count; ++i) names.push_back(PaletteQueries::SlotKeyText(prefix, i));
    return names;
}

} // namespace Veltor::Common
