/*
 * Serves the map cache from saved packages: a uid becomes a cache entry, the package's text file
 * becomes a details record, and its image file becomes the preview. The details keep a shared
 * pointer to their package, which is how a later preview request finds the image without being
 * given the package again. Missing files and an unreadable size surface as exceptions, so a caller
 * never receives half-filled details.
 */
#include "Veltor.Game/Services/PackageMapSource.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

#include <charconv>

namespace Veltor {

namespace {

// Splits at commas, trims spaces and tabs, and drops parts that end up empty: " a, ,b" gives "a"
// and "b", and an empty text gives an empty list.
std::vector<std::string> PackageMapSourceSplitList(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty()) parts.emplace_back(part);
        // The last part ends at text.size(), so this step moves start past it and ends the loop.
        // For "a,b" start runs 0, 2, 4 against a size of 3.
        start = end + 1;
    }
    return parts;
}

// The whole text has to be the number: "96" reads, while "96x", "+96" and an empty text fail.
// After "96x" value already holds 96, so it counts only when the result is true.
bool ParseInt(std::string_view text, int32_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::unique_ptr<MapCacheEntry> PackageMapSource::CreateEntry(std::string_view uid) {
    if (factory_) return factory_->Create(uid);
    return std::make_unique<MapCacheEntry>(std::string(uid));
}

std::string PackageMapSource::MapUid(const ContentPackage& map) { return GridMap::ComputeUid(map); }

MapEntryDetails PackageMapSource::ReadDetails(const std::shared_ptr<ContentPackage>& map, int32_t classification,
                                              int32_t /*source*/) {
    if (map == nullptr) throw ArgumentNullError("map");
    std::unique_ptr<Stream> stream = map->GetStream(GridMap::TextFileName);
    if (stream == nullptr)
        throw ContentError(fmt::format("The map package {} has no {}.", map->Name(), GridMap::TextFileName));
    std::vector<TextEntry> entries =
        ParseTextStream(*stream, SharedText(map->Name() + std::string(GridMap::TextSourceSuffix)), true);
    stream->Close();

    MapEntryDetails details;
    details.Status = MapEntryDetails::AvailableStatus;
    details.Classification = classification;
    details.Package = map;
    // Stands only when the text has no Tags entry; a Tags entry replaces it, even with an empty
    // list.
    details.Categories = {"Conquest"};
    for (const TextEntry& entry : entries) {
        std::string_view key = entry.Key().View();
        std::string_view value = entry.Node().Value().View();
        if (key == "Title") {
            details.Title = std::string(value);
        } else if (key == "Tags") {
            details.Categories = PackageMapSourceSplitList(value);
        } else if (key == "Size") {
            std::vector<std::string> parts = PackageMapSourceSplitList(value);
            // "128,96" gives width 128 and height 96; "128" and "128,x" both throw.
            if (parts.size() != 2 || !ParseInt(parts[0], details.Width) || !ParseInt(parts[1], details.Height))
                throw ContentError(
                    fmt::format("The map {} has the size '{}', not '<width>,<height>'.", map->Name(), value));
        } else if (key == "Players") {
            // Adds one flag per child, in the order of the text, so positions in PlayablePlayers
            // match the entries. A player whose Playable is absent or unreadable still gets its
            // place, as false.
            for (const TextEntry& player : entry.Node().Children()) {
                bool playable = false;
                for (const TextEntry& field : player.Node().Children())
                    if (field.Key().View() == "Playable")
                        playable = ParseBooleanText(field.Node().Value().View()).value_or(false);
                details.PlayablePlayers.push_back(playable);
            }
        }
    }
    return details;
}

RawImage PackageMapSource::RenderPreview(const MapEntryDetails& details) { return ReadPreview(details); }

RawImage PackageMapSource::ReadPreview(const MapEntryDetails& details) {
    // Comes before the package check, so details that carry an image need no package. The caller
    // gets a copy.
    if (details.PreviewImage != nullptr) return *details.PreviewImage;
    if (details.Package == nullptr) throw ArgumentNullError("details", "The map has no package to preview.");
    std::unique_ptr<Stream> stream = details.Package->GetStream(GridMap::PreviewFileName);
    if (stream == nullptr)
        throw FileNotFoundError(
            fmt::format("The map package {} has no {}.", details.Package->Name(), GridMap::PreviewFileName),
            std::string(GridMap::PreviewFileName));
    RawImage image(*stream, *ImageDecodeLimits::SheetImages());
    stream->Close();
    return image;
}

} // namespace Veltor
