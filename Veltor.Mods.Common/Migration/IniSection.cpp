/*
 * Keeps the pairs in an ordered map and refuses repeated keys, so callers that expect duplicates
 * test with Contains before Add.
 */
#include "Veltor.Mods.Common/Migration/IniSection.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

void IniSection::Add(std::string key, std::string value) {
    if (entries_.Contains(key))
        throw ArgumentError("key", fmt::format("The section [{}] has the key '{}' already.", name_, key));
    entries_.Add(std::move(key), std::move(value));
}

bool IniSection::Contains(std::string_view key) const { return entries_.Contains(std::string(key)); }

// The default stands in only for a missing key; a key stored with an empty value returns the empty
// text.
std::string IniSection::GetValue(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = entries_.Find(std::string(key));
    return value != nullptr ? *value : std::string(defaultValue);
}

} // namespace Veltor::Common
