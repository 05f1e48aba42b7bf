#include "Veltor.Game/Entities/UnreadKeyWarning.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Settings/LaunchWordCheck.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Veltor {

namespace {

std::optional<std::vector<std::string>> WorkOutKeysReadBy(const TypeInfo& type) {
    std::shared_ptr<const TypedObjectLoader::FieldTable> table = TypedObjectLoader::FieldTableOf(type);
    std::vector<std::string> keys;
    for (const SerializedField& row : *table) {
        if (!row.Loader) {
            keys.push_back(row.KeyName);
        } else if (row.Options->FromNodeValue) {
            // The node's own value; a dictionary of the children reads them all.
            if (row.Options->DictionaryFromChildren) return std::nullopt;
        } else {
            if (row.Options->LoaderKeys.empty()) return std::nullopt;
            keys.insert(keys.end(), row.Options->LoaderKeys.begin(), row.Options->LoaderKeys.end());
        }
    }
    return keys;
}

// A type's field table never changes once built, so neither do its keys;
// a rules load asks for them once per configuration it loads, and working
// them out each time was a good part of the load. Any thread may load rules.
const std::optional<std::vector<std::string>>& KnownKeysReadBy(const TypeInfo& type) {
    static std::mutex lock;
    static std::unordered_map<const TypeInfo*, std::optional<std::vector<std::string>>> known;
    std::lock_guard guard(lock);
    auto found = known.find(&type);
    // Elements of the map stay where they are as it grows.
    if (found == known.end()) found = known.emplace(&type, WorkOutKeysReadBy(type)).first;
    return found->second;
}

} // namespace

std::optional<std::vector<std::string>> KeysReadBy(const TypeInfo& type) { return KnownKeysReadBy(type); }

void WarnOfUnreadKeys(const TextNode& node, std::span<const std::string> known, std::string_view ownerName) {
    for (const TextEntry& entry : node.Children()) {
        const std::string_view key = entry.Key().View();
        if (key.empty() || std::find(known.begin(), known.end(), key) != known.end()) continue;
        // Without its ':' the value is part of the key: the field is its first word.
        const std::size_t space = key.find_first_of(" \t");
        const std::string_view typed = key.substr(0, space);
        const std::string* nearest = nullptr;
        int32_t nearestDistance = 0;
        for (const std::string& candidate : known) {
            const int32_t distance = LaunchWordCheck::EditDistance(typed, candidate);
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = &candidate;
                nearestDistance = distance;
            }
        }
        const std::string text =
            fmt::format("{}: '{}' is not a field of {}{}{}", entry.Location().ToString(), key, ownerName,
                        space != std::string_view::npos && !entry.Node().Value() ? " (is its ':' missing?)" : "",
                        nearest == nullptr ? std::string(", which has no fields; the line changes nothing.")
                                           : fmt::format("; the nearest known field is '{}'.", *nearest));
        WriteLogLine("debug", text);
        WriteConsoleWarning(text);
    }
}

void WarnOfUnreadFields(const TypeInfo& type, const TextNode& node) {
    if (const std::optional<std::vector<std::string>>& keys = KnownKeysReadBy(type))
        WarnOfUnreadKeys(node, *keys, type.Name());
}

} // namespace Veltor
