#pragma once

// The value table of a lobby option: value text to the label the lobby
// shows, the labels localised through the rules' translations (a label
// without a translation is shown as it is).

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {

class Localization;

using MatchOptionValueTable = OrderedMap<std::string, std::string>;

// The values of an on/off option: "True" and "False" with their labels.
std::span<const std::pair<std::string_view, std::string_view>> ToggleOptionValues();

// The label's translation, or the label.
std::string MatchOptionLabel(const Localization& localization, std::string_view label);

// One entry per table entry, in order: the value text, its localised label.
// A value text that comes twice is the table's ArgumentError.
MatchOptionValueTable MatchOptionValues(const Localization& localization,
                                        std::span<const std::pair<std::string_view, std::string_view>> table);

} // namespace Veltor
