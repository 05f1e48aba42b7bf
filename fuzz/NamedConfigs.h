#pragma once

// For the targets that fuzz the rules text of several components at once:
// each top-level entry of the text loads into the configuration its key
// names; entries of other keys are read and skipped. Raises what the
// parser and the typed loader raise for bad text.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace Veltor::Fuzzing {

using NamedConfig = std::pair<std::string_view, Object*>;

inline void LoadNamedConfigs(std::string_view text, std::initializer_list<NamedConfig> configs) {
    for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
        const std::string_view key = entry.Key().View();
        for (const auto& [name, config] : configs)
            if (key == name) TypedObjectLoader::LoadFieldsFromTextNode(*config, entry.Node());
    }
}

} // namespace Veltor::Fuzzing
