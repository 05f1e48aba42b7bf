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

// The files of the current load on this thread, in the order first met,
// with the lines told and not told.
struct FileCount {
    std::string File;
    int32_t Told = 0;
    int32_t Untold = 0;
};

struct LoadState {
    int32_t Depth = 0;
    std::vector<FileCount> Files;
};

LoadState& ThreadLoad() {
    thread_local LoadState state;
    return state;
}

FileCount& CountOf(std::string_view file) {
    std::vector<FileCount>& files = ThreadLoad().Files;
    for (FileCount& count : files)
        if (count.File == file) return count;
    return files.emplace_back(FileCount{std::string(file)});
}

void Tell(const std::string& text) {
    WriteLogLine("debug", text);
    WriteConsoleWarning(text);
}

void TellUntold() {
    std::vector<FileCount> files = std::move(ThreadLoad().Files);
    ThreadLoad().Files.clear();
    for (const FileCount& count : files)
        if (count.Untold > 0)
            Tell(fmt::format("{}: {} more lines that no field reads are not told one by one.",
                             count.File.empty() ? std::string("(rules made in code)") : count.File, count.Untold));
}

// At most MaxShownKeyBytes of the key, never cut inside a UTF-8 sequence.
std::string Shown(std::string_view key) {
    if (key.size() <= MaxShownKeyBytes) return std::string(key);
    std::size_t cut = MaxShownKeyBytes;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes)", key.substr(0, cut), key.size());
}

} // namespace

UnreadKeyWarningBatch::UnreadKeyWarningBatch() { ++ThreadLoad().Depth; }

UnreadKeyWarningBatch::~UnreadKeyWarningBatch() {
    if (--ThreadLoad().Depth > 0) return;
    try {
        TellUntold();
    } catch (const std::exception&) {
        // Only the console and the log are written: nothing to undo.
    }
}

std::optional<std::vector<std::string>> KeysReadBy(const TypeInfo& type) { return KnownKeysReadBy(type); }

void WarnOfUnreadKeys(const TextNode& node, std::span<const std::string> known, std::string_view ownerName) {
    const UnreadKeyWarningBatch load;
    for (const TextEntry& entry : node.Children()) {
        const std::string_view key = entry.Key().View();
        if (key.empty() || std::find(known.begin(), known.end(), key) != known.end()) continue;
        FileCount& count = CountOf(entry.Location().Name.View());
        if (count.Told >= MaxWarningsPerFile) {
            ++count.Untold;
            continue;
        }
        ++count.Told;
        // Without its ':' the value is part of the key: the field is its first word.
        const std::size_t space = key.find_first_of(" \t");
        const std::string_view typed = key.substr(0, space);
        const std::string* nearest = nullptr;
        int32_t nearestDistance = 0;
        // No field's name is that long: the search would only cost time.
        if (typed.size() <= MaxComparedKeyBytes)
            for (const std::string& candidate : known) {
                const int32_t distance = LaunchWordCheck::EditDistance(typed, candidate);
                if (nearest == nullptr || distance < nearestDistance) {
                    nearest = &candidate;
                    nearestDistance = distance;
                }
            }
        Tell(fmt::format("{}: '{}' is not a field of {}{}{}", entry.Location().ToString(), Shown(key), ownerName,
                         space != std::string_view::npos && !entry.Node().Value() ? " (is its ':' missing?)" : "",
                         known.empty()        ? std::string(", which has no fields; the line changes nothing.")
                         : nearest == nullptr ? std::string("; no known field is named anything like it.")
                                              : fmt::format("; the nearest known field is '{}'.", *nearest)));
    }
}

void WarnOfUnreadFields(const TypeInfo& type, const TextNode& node) {
    if (const std::optional<std::vector<std::string>>& keys = KnownKeysReadBy(type))
        WarnOfUnreadKeys(node, *keys, type.Name());
}

} // namespace Veltor
