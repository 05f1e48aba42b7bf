/*
 * Searches the names for the hidden prefix only while the flag is set, stopping at the first
 * match; an empty set passes.
 */
#include "Veltor.Mods.Common/UI/Layout/NoneStartsWithPrefix.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <algorithm>

namespace Veltor::Common {

bool NoneStartsWithPrefix(bool flag, const std::set<std::string>& texts) {
    if (!flag) return true;
    return std::none_of(texts.begin(), texts.end(),
                        [](const std::string& text) { return AsciiStartsWithIgnoringCase(text, TouchHiddenPrefix); });
}

} // namespace Veltor::Common
