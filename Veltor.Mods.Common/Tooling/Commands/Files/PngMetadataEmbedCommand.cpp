#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataEmbedCommand.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Primitives/Int2Size.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"
#include "Veltor.Mods.Common/Tooling/Commands/Files/PngMetadataExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

const TextEntry* FirstEntryWithKey(const std::vector<TextEntry>& entries, std::string_view key) {
    for (const TextEntry& entry : entries)
        if (entry.Key() == key) return &entry;
    return nullptr;
}

// The frames a side file's grid asks for must fit the image.
void CheckFrameGrid(const RawImage& image, const std::vector<TextEntry>& entries) {
    const TextEntry* sizeEntry = FirstEntryWithKey(entries, PngSheetLoader::FrameSizeKey);
    if (sizeEntry == nullptr) return;
    const TextEntry* countEntry = FirstEntryWithKey(entries, PngSheetLoader::FrameCountKey);
    if (countEntry == nullptr) return;
    const Int2Size size =
        TypedObjectLoader::ParseFieldValueAs<Int2Size>(PngSheetLoader::FrameSizeKey, sizeEntry->Node().Value().View());
    const int32_t count =
        TypedObjectLoader::ParseFieldValueAs<int32_t>(PngSheetLoader::FrameCountKey, countEntry->Node().Value().View());
    if (size.Width < 1 || size.Height < 1)
        throw InvalidDataError(
            fmt::format("The {} of {} must be at least 1,1.", PngSheetLoader::FrameSizeKey, sizeEntry->ToString()));
    const int64_t fits = int64_t{image.Height() / size.Height} * (image.Width() / size.Width);
    if (fits < count)
        throw InvalidDataError(fmt::format("The image holds {} frames of {},{}, fewer than the {} of {}.", fits,
                                           size.Width, size.Height, count, PngSheetLoader::FrameCountKey));
}

// PNG text chunks hold Latin-1 and the engine's reader takes ASCII alone: a
// value beyond it would leave an image that no longer loads.
void CheckAscii(const std::vector<TextEntry>& entries) {
    const auto ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    for (const TextEntry& entry : entries) {
        if (!entry.Key()) continue;
        if (!ascii(entry.Key().View()) || !ascii(entry.Node().Value().View()))
            throw InvalidDataError(fmt::format("The metadata entry {} holds text beyond ASCII, which the image "
                                               "cannot keep.",
                                               entry.ToString()));
    }
}

} // namespace

bool PngMetadataEmbedCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::ExactlyOne(arguments);
}

int PngMetadataEmbedCommand::Run(UtilityContext&, std::span<const std::string> arguments) {
    const std::filesystem::path path(arguments[1]);
    RawImage image = [&] {
        FileStream file(path, FileOpenMode::Read);
        return RawImage(file);
    }();
    const std::vector<TextEntry> entries = ParseTextFile(PngMetadataExtractCommand::SideFilePath(path), true);
    CheckFrameGrid(image, entries);
    CheckAscii(entries);
    for (const TextEntry& entry : entries) {
        if (!entry.Key()) continue;
        std::string value(entry.Node().Value().View());
        if (std::string* existing = image.Metadata().Find(std::string(entry.Key().View())))
            *existing = std::move(value);
        else
            image.Metadata().Add(std::string(entry.Key().View()), std::move(value));
    }
    // Save writes through a temporary file: the old image stays whole
    // until the new one is complete.
    image.Save(path);
    return 0;
}

} // namespace Veltor::Common
